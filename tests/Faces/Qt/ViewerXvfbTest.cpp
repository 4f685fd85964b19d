// The viewer on a real X server: what the user sees of the sample release's
// "noc.nfo", and text art of full blocks drawn without gaps.
#include "Faces/Qt/TQtTextView.h"
#include "Platform/Directory.h"
#include "Platform/TTextFile.h"
#include "tests/Faces/Qt/QtWindowFixture.h"
#include "tests/support/TempDir.h"

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

const std::filesystem::path SampleRelease =
    std::filesystem::path(__FILE__).parent_path() / "../../../examples/release";

// Where the screenshots are kept for a person to look at: beside the tests.
std::string ScreenshotPath(const std::string& Name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / Name).string();
}

class ViewerXvfb : public testing::Test {
protected:
    void SetUp() override { FSavedDir = GetCurrentDir(); }
    void TearDown() override {
        Form.reset();
        SetCurrentDir(FSavedDir);
    }

    // Creates the window in Folder, clicks "View noc.nfo" and returns the
    // window's pixels as the X server has them.
    QImage ShowNfo(const std::string& Folder) {
        SetCurrentDir(Folder);
        Form = std::make_unique<TForm1>();
        Form->Show();
        QWidget* Window = QtWindowOf(*Form);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window));
        QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, {},
                          QPoint(Form->But2->Left() + 2, Form->But2->Top() + 2));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return Form->PageMismatch(TPage::Viewer).empty(); }, 10000));
        EXPECT_TRUE(Repainted(Window));
        return Window->screen()->grabWindow(Window->winId()).toImage();
    }

    QPlainTextEdit* Memo() const { return dynamic_cast<QPlainTextEdit*>(QtWidgetOf(*Form->Memo1)); }

    std::unique_ptr<TForm1> Form;

private:
    std::string FSavedDir;
};

bool Dark(QRgb Pixel) {
    return qGray(Pixel) < 64;
}
bool Light(QRgb Pixel) {
    return qGray(Pixel) > 192;
}

TEST_F(ViewerXvfb, SampleNfoShowsEveryLineOnOneRow) {
    ASSERT_TRUE(std::filesystem::exists(SampleRelease / "noc.nfo"));
    QImage Window = ShowNfo(SampleRelease.string());
    ASSERT_FALSE(Window.isNull());
    const std::string Path = ScreenshotPath("viewer-noc-nfo.png");
    EXPECT_TRUE(Window.save(QString::fromStdString(Path)));
    std::cout << "screenshot: " << Path << "\n";

    std::vector<std::string> Lines = ReadTextLines((SampleRelease / "noc.nfo").string());
    ASSERT_NE(Memo(), nullptr);
    ASSERT_EQ(Memo()->document()->blockCount(), int(Lines.size()));
    for (QTextBlock Block = Memo()->document()->firstBlock(); Block.isValid();
         Block = Block.next()) {
        Memo()->document()->documentLayout()->blockBoundingRect(Block);
        EXPECT_EQ(Block.layout()->lineCount(), 1) << "line " << Block.blockNumber() + 1;
    }
}

// Rows of 80 full blocks fill 480 x 12 pixels each, meeting their neighbours
// in both directions; an 81st block wraps to the next row.
TEST_F(ViewerXvfb, FullBlocksTouchAndTheEightyFirstColumnWraps) {
    TTempDir Dir;
    std::string Art = std::string(81, '\xdb') + "\r\n";
    for (int Line = 0; Line < 25; ++Line)
        Art += std::string(80, '\xdb') + "\r\n";
    WriteFile(Dir / "noc.nfo", Art);
    QImage Window = ShowNfo(Dir.Path());
    ASSERT_FALSE(Window.isNull());
    Window.save(QString::fromStdString(ScreenshotPath("viewer-blocks.png")));

    const QRect Box = Memo()->geometry();
    const int Rows = Box.height() / 12;
    ASSERT_GE(Rows, 20);
    int Gaps = 0;
    for (int Row = 0; Row < Rows; ++Row)
        for (int Y = Box.top() + Row * 12; Y < Box.top() + Row * 12 + 12; ++Y)
            for (int X = Box.left(); X < Box.left() + 480; ++X) {
                // Row 1 holds the wrapped 81st block alone.
                bool Block = Row != 1 || X < Box.left() + 6;
                QRgb Pixel = Window.pixel(X, Y);
                if (Block ? !Dark(Pixel) : !Light(Pixel)) {
                    if (++Gaps <= 5)
                        ADD_FAILURE() << "pixel " << X << "," << Y << " of row " << Row << " is "
                                      << std::hex << Pixel;
                }
            }
    EXPECT_EQ(Gaps, 0);
}

} // namespace
