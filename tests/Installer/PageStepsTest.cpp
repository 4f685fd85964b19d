// The page steps the commands take, applied to the pages of the page table:
// each step from the page its command is clicked on must land exactly on the
// page it leads to, and the state Stop leaves must end on the main page.
#include "Installer/FormDesign.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TShown = std::array<bool, 17>;

TShown PageShown(TPage Page) {
    TShown Shown{};
    for (size_t Row = 0; Row < PageTable.size(); ++Row)
        Shown[Row] = PageTable[Row].Shown[size_t(Page)];
    return Shown;
}

TShown Apply(TShown Shown, TPageStep Step) {
    for (size_t Row = 0; Row < PageSteps.size(); ++Row) {
        const TShowControl Show = PageSteps[Row].Show[size_t(Step)];
        if (Show != TShowControl::Keep)
            Shown[Row] = Show == TShowControl::Show;
    }
    return Shown;
}

std::string Differences(const TShown& Actual, const TShown& Expected) {
    std::string Names;
    for (size_t Row = 0; Row < Actual.size(); ++Row)
        if (Actual[Row] != Expected[Row])
            Names += std::string(Names.empty() ? "" : ", ") + PageTable[Row].Name;
    return Names;
}

struct TStepCase {
    const char* What;
    TPage From;
    std::vector<TPageStep> Steps;
    TPage To;
};

} // namespace

TEST(PageSteps, NameTheControlsOfTheDesignInItsOrder) {
    for (size_t Row = 0; Row < FormDesign.size(); ++Row) {
        EXPECT_STREQ(PageSteps[Row].Name, FormDesign[Row].Name);
        EXPECT_STREQ(PageTable[Row].Name, FormDesign[Row].Name);
    }
}

TEST(PageSteps, LeadFromPageToPage) {
    const TStepCase Cases[] = {
        {"Destination", TPage::Main, {TPageStep::Destination}, TPage::Destination},
        {"Ok of the destination page", TPage::Destination, {TPageStep::DestinationOk}, TPage::Main},
        {"View", TPage::Main, {TPageStep::Viewer}, TPage::Viewer},
        {"Ok of the viewer", TPage::Viewer, {TPageStep::ViewerOk}, TPage::Main},
        {"Install", TPage::Main, {TPageStep::Installing}, TPage::Installing},
        {"end of the run", TPage::Installing, {TPageStep::Installed}, TPage::Main},
        {"Stop, then the end of the run",
         TPage::Installing,
         {TPageStep::Stopped, TPageStep::Installed},
         TPage::Main},
        {"Stop, a look at the viewer, then the end of the run",
         TPage::Installing,
         {TPageStep::Stopped, TPageStep::Viewer, TPageStep::ViewerOk, TPageStep::Installed},
         TPage::Main},
    };
    for (const TStepCase& Case : Cases) {
        TShown Shown = PageShown(Case.From);
        for (TPageStep Step : Case.Steps)
            Shown = Apply(Shown, Step);
        EXPECT_EQ(Differences(Shown, PageShown(Case.To)), "") << Case.What;
    }
}

// Stop brings the main captions back at once while the run goes on: the
// entry's name and the bar stay until the run returns.
TEST(PageSteps, StopLeavesTheRunShownUnderTheMainCaptions) {
    TShown Expected = PageShown(TPage::Main);
    for (const char* Running : {"label1", "ProgressBar"})
        for (size_t Row = 0; Row < PageTable.size(); ++Row)
            if (std::string(PageTable[Row].Name) == Running)
                Expected[Row] = true;
    for (size_t Row = 0; Row < PageTable.size(); ++Row)
        if (std::string(PageTable[Row].Name) == "InsLabel")
            Expected[Row] = false;
    EXPECT_EQ(Differences(Apply(PageShown(TPage::Installing), TPageStep::Stopped), Expected), "");
}
