#pragma once

#include <QListWidget>

// The destination page's folder list (DirectoryListBox1).
class TDirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* Parent = nullptr);
};
