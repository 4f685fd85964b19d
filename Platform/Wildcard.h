#pragma once

#include <string>

// True when Name matches Pattern, where '*' stands for any run of characters
// (none included) and '?' for exactly one (a UTF-8 sequence, or one byte that
// is not valid UTF-8); every other byte stands for itself. A '.' that begins
// Name is matched only by a '.' in the pattern, so "*.rar" never matches a
// hidden name. Letter case counts: callers fold both sides when it must not.
bool MatchesWildcard(const std::string& Pattern, const std::string& Name);
