/*
 * A window that shows a spectrum file's spatial analysis areas: a list of their figures, and a
 * square canvas with the areas drawn over a picture of the sample. UpdateAnalysisAreas fills the
 * list and paints the figures into the overlay p_, whose white counts as transparent. The canvas
 * draws the background backp_, or white, under that overlay on every paint. A dropped picture is
 * read through reading_, and PictureRead stretches it into a frame-sized background. Clear, the
 * colour button and Save work from the same p_, backp_ and kept shown_, and p_ must exist
 * (Event_Open) before any update.
 */
#include "analysisareas/AnalysisAreas.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLayout>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include "analysisareas/AnalysisAreasDesign.h"
#include "analysisareas/AreaOverlay.h"
#include "analysisareas/ColorSwatches.h"
#include "analysisareas/OverlayFiles.h"
#include "analysisareas/WindowSelectColor.h"
#include "platform/Controls.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/PictureReading.h"
#include "platform/WindowMenus.h"
#include "spectra/GlobalUniversal.h"
#include "spectra/NewOutputFile.h"

namespace Design = AnalysisAreasDesign;
using platform::Graphics;
using platform::Picture;

namespace {

// The canvas, overlay, background and saved picture all share this square size.
constexpr int kFrame = AreaOverlay::kFrameSize;

// The local file of a drop's first item, or an empty text when that item is no local file.
QString FirstDroppedFile(const QMimeData* mime) {
    // A null drop, or one with no URLs, gives an empty text, which every caller treats as refused.
    if (mime == nullptr || !mime->hasUrls() || mime->urls().isEmpty()) return QString();
    const QUrl first = mime->urls().constFirst();
    return first.isLocalFile() ? first.toLocalFile() : QString();
}

// Drag-enter, drag-move and drop all apply this same test, so the canvas only shows it will take
// what a drop would really read.
bool IsAcceptedDrop(const QMimeData* mime) {
    const QString path = FirstDroppedFile(mime);
    return !path.isEmpty() && OverlayFiles::IsAcceptedPicture(platform::DisplayName(path));
}

// The picture of the sample, or white, with the overlay over it, into a white picture.
void DrawComposite(Picture& target, const Picture* background, const Picture& overlay) {
    // The background is drawn unscaled at the origin; PictureRead has already stretched it to the
    // frame.
    std::unique_ptr<Graphics> g = target.NewGraphics();
    if (background != nullptr) g->DrawPicture(*background, 0, 0);
    g->DrawPicture(overlay, 0, 0);
}

// The window's content area: the controls, and the black frame around the canvas.
class AreasContent : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        // One black pixel around the canvas: a 1-pixel pen outlines width + 1 pixels.
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(Design::kCanvasRect.adjusted(-1, -1, 0, 0));
    }
};

// The canvas: the picture of the sample (or white) with the overlay over it; takes dropped
// pictures.
class AreaCanvas : public QWidget {
public:
    // The window is not owned here; the canvas only reads its pictures and passes drops to it.
    AreaCanvas(AnalysisAreas* window, QWidget* parent) : QWidget(parent), window_(window) {
        setFocusPolicy(Qt::NoFocus);
        setAcceptDrops(true);  // Canvas1_Open: only the canvas takes drops
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The composite is rebuilt on each paint, so any change to p_ or backp_ shows after
        // update().
        Picture frame(kFrame, kFrame);
        DrawComposite(frame, window_->backp(), window_->p());
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), frame.image());
    }

    void dragEnterEvent(QDragEnterEvent* event) override {
        if (IsAcceptedDrop(event->mimeData())) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (IsAcceptedDrop(event->mimeData())) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        // The drop's data is checked again rather than trusting the earlier drag events.
        if (!IsAcceptedDrop(event->mimeData())) return;
        event->acceptProposedAction();
        window_->Canvas1_DropObject(FirstDroppedFile(event->mimeData()));
    }

private:
    AnalysisAreas* window_;
};

platform::Label* MakeLabel(const QString& text, const QRect& rect, Qt::Alignment alignment,
                           QWidget* parent) {
    auto* label = new platform::Label(text, parent);
    label->setGeometry(rect);
    // Vertical centring is always added to the alignment asked for.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

}  // namespace

AnalysisAreas* AnalysisAreas::instance() {
    // The first call makes the window; later calls give the one held in slot().
    if (!slot()) slot() = new AnalysisAreas;
    return slot();
}

AnalysisAreas::AnalysisAreas()
    : DrawColor(Design::kStartColor), reading_(std::make_unique<platform::PictureReading>()) {
    setAttribute(Qt::WA_DeleteOnClose);  // the close box closes it for good
    // The order matters: Layout sets the central widget that CreateControls places into, LB_Open
    // needs LB, and Event_Open makes the overlay that updates draw into.
    Layout();
    CreateControls();
    LB_Open();
    Event_Open();
}

AnalysisAreas::~AnalysisAreas() = default;

void AnalysisAreas::Layout() {
    platform::InstallMenuBar(this);  // the program's menus; File > Close hides the window
    setWindowTitle(QString::fromLatin1(Design::kTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    auto* content = new AreasContent(this);
    content->setFixedSize(Design::kContentWidth, Design::kContentHeight);
    setCentralWidget(content);
    // The window takes the content's fixed size and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void AnalysisAreas::CreateControls() {
    QWidget* content = centralWidget();
    // Made in tab order.
    Canvas1 = new AreaCanvas(this, content);
    Canvas1->setGeometry(Design::kCanvasRect);
    STareafrom = MakeLabel(QString(), Design::kAreaFromRect, Qt::AlignLeft, content);
    STbackfrom = MakeLabel(QString(), Design::kBackFromRect, Qt::AlignLeft, content);
    PBcolor = platform::NewPushButton(QString::fromLatin1(Design::kColorCaption),
                                      Design::kColorRect, content);
    connect(PBcolor, &QPushButton::clicked, this, [this] { PBcolor_Action(); });
    PBclear = platform::NewPushButton(QString::fromLatin1(Design::kClearCaption),
                                      Design::kClearRect, content);
    connect(PBclear, &QPushButton::clicked, this, [this] { PBclear_Action(); });
    ST1 = MakeLabel(QString::fromLatin1(Design::kBackgroundCaption), Design::kBackgroundCaptionRect,
                    Qt::AlignRight, content);
    ST11 = MakeLabel(QString::fromLatin1(Design::kAreasCaption), Design::kAreasCaptionRect,
                     Qt::AlignRight, content);
    // Five columns, matching the five headings and column settings in LB_Open.
    LB = new platform::ListBox(5, content);
    LB->setGeometry(Design::kListRect);
    STfov =
        MakeLabel(QString::fromLatin1(Design::kFovStart), Design::kFovRect, Qt::AlignLeft, content);
    PBsaveimage = platform::NewPushButton(QString::fromLatin1(Design::kSaveCaption),
                                          Design::kSaveRect, content);
    connect(PBsaveimage, &QPushButton::clicked, this, [this] { PBsaveimage_Action(); });
    ShowBackgroundState();
}

void AnalysisAreas::LB_Open() {
    LB->setHasHeading(true);
    for (int column = 0; column < 5; ++column)
        LB->setHeading(column, QString::fromUtf8(Design::kListHeadings[column]));
    // A press on a heading sorts nothing and selects nothing: the rows keep the areas' order.
    LB->horizontalHeader()->setSectionsClickable(false);
    LB->setFont(platform::NamedFont(QStringLiteral("SmallSystem")));
    LB->verticalHeader()->setDefaultSectionSize(Design::kListRowHeight);
    LB->setColumnWidths(QString::fromLatin1(Design::kListColumnWidths));
    LB->setColumnAlignment(0, Qt::AlignHCenter);
    for (int column = 1; column <= 4; ++column) LB->setColumnAlignment(column, Qt::AlignRight);
    LB->Change = [this] { LB_Change(); };
}

void AnalysisAreas::Event_Open() {
    // The overlay starts transparent and empty until the first update draws the areas.
    p_ = std::make_unique<Picture>(kFrame, kFrame);
    p_->Transparent = true;
}

void AnalysisAreas::UpdateAnalysisAreas(const SpatialData& data) {
    // Kept so a colour change can redraw the same areas and Save can name the file.
    shown_ = data;
    STareafrom->setText(data.SpatialName);
    // The list is rebuilt from scratch, so rows from an earlier file never remain.
    LB->DeleteAllRows();

    Graphics& g = p_->graphics();
    g.ForeColor = platform::kWhite;
    // White over the whole frame clears the earlier figures and leaves the overlay see-through.
    g.FillRect(0, 0, kFrame, kFrame);
    g.ForeColor = DrawColor;
    g.TextFont = GlobalUniversal::SansSerifFont();
    g.TextSize = Design::kNumberTextSize;
    // No smoothing: every pixel is either the draw colour or the overlay's transparent white.
    g.UseOldRenderer = true;

    // Widths are measured with the graphics' font and size just set, so each number is placed as
    // it will be drawn.
    const AreaOverlay::TextWidth textWidth = [&g](const QString& text) {
        return g.StringWidth(text);
    };
    // Rows past this count are neither listed nor drawn.
    const int shown = AreaOverlay::AreasShown(data);
    for (int i = 0; i < shown; ++i) {
        const int number = i + 1;
        const AreaOverlay::AreaRow& row = data.SpatialArea[static_cast<size_t>(i)];
        const QStringList cells = AreaOverlay::ListRowOf(number, row, data.SpatialFOV);
        LB->AddRow(cells.at(0));
        // The first cell makes the row; the other cells go into that newly added last row.
        for (int column = 1; column < cells.size(); ++column)
            LB->setCell(LB->ListCount() - 1, column, cells.at(column));

        const AreaOverlay::Figure figure = AreaOverlay::FigureOf(number, row, textWidth);
        for (const AreaOverlay::Line& line : figure.lines)
            g.DrawLine(line.x1, line.y1, line.x2, line.y2);
        if (figure.outline) {
            const AreaOverlay::Outline& r = *figure.outline;
            g.DrawRect(r.left, r.top, r.width, r.height);
        }
        g.DrawString(figure.number.text, figure.number.left, figure.number.baseline);
    }

    STfov->setText(AreaOverlay::FieldOfViewText(data.SpatialFOV, data.SpatialMag));
    Canvas1->update();
}

void AnalysisAreas::ShowBackgroundState() {
    const bool reading = ReadingPicture();
    const bool hasBackground = backp_ != nullptr;
    // A reading in progress takes precedence over a background, and with neither the label shows
    // the drag hint.
    STbackfrom->setText(reading         ? readingLabel_
                        : hasBackground ? backLabel_
                                        : QString::fromLatin1(Design::kDragText));
    STbackfrom->setEnabled(reading || hasBackground);
    // Clear stops a reading too.
    PBclear->setEnabled(reading || hasBackground);
    if (reading) {
        // The busy cursor shows on the canvas only while a reading runs.
        Canvas1->setCursor(Qt::BusyCursor);
    } else {
        Canvas1->unsetCursor();
    }
}

bool AnalysisAreas::ReadingPicture() const {
    return reading_->isReading();
}

void AnalysisAreas::Canvas1_DropObject(const QString& path) {
    // Guarded again so calls that bypass the canvas's drop checks are refused the same way.
    if (path.isEmpty() || !OverlayFiles::IsAcceptedPicture(platform::DisplayName(path))) return;
    // Set before the reading starts so that ShowBackgroundState below shows it.
    readingLabel_ = QString::fromLatin1(Design::kReadingPicture).arg(platform::DisplayName(path));
    // Read no larger than the frame, as only that much of it is ever shown or saved.
    reading_->start(path, QSize(kFrame, kFrame), [this, path](platform::PictureReadResult result) {
        PictureRead(path, std::move(result));
    });
    ShowBackgroundState();
}

void AnalysisAreas::PictureRead(const QString& path, platform::PictureReadResult result) {
    // No picture means the reading was refused; result.refusal gives the reason shown in the
    // message.
    if (!result.picture) {
        // The earlier background, its label and the Clear button stay as they were.
        ShowBackgroundState();
        platform::MsgBox(QString::fromLatin1(Design::kPictureNotRead)
                             .arg(platform::Quoted(path), result.refusal));
        return;
    }
    const Picture& dropped = *result.picture;
    // The new background is built whole and only then swapped in, so the canvas never shows a
    // partial one.
    auto background = std::make_unique<Picture>(kFrame, kFrame);
    {
        // Stretched in each direction on its own: the frame of the areas is square.
        std::unique_ptr<Graphics> g = background->NewGraphics();
        // The whole dropped picture fills the frame. One 400 by 200 pixels is scaled by kFrame/400
        // across and kFrame/200 down.
        g->DrawPicture(dropped, 0, 0, kFrame, kFrame, 0, 0, dropped.Width(), dropped.Height());
    }
    backp_ = std::move(background);
    // Kept for the saved file's name, and it outlives a later Clear.
    picturename = OverlayFiles::PictureName(platform::DisplayName(path));
    // The label goes by the picture's own size, upright.
    backLabel_ = OverlayFiles::BackgroundLabel(picturename, result.original.width(),
                                               result.original.height());
    ShowBackgroundState();
    Canvas1->update();
}

void AnalysisAreas::PBclear_Action() {
    // The background is dropped and the canvas repainted, so white shows under the areas again.
    reading_->stop();
    backp_.reset();
    ShowBackgroundState();
    Canvas1->update();
}

void AnalysisAreas::PBcolor_Action() {
    // The chooser opens on the colour in use.
    WindowSelectColor::instance()->selectedcolor = DrawColor;
    // The window may be closed, and so deleted, while the modal chooser runs; the guarded pointer
    // detects that.
    const QPointer<AnalysisAreas> self(this);
    WindowSelectColor::instance()->ShowModal();
    if (!self) return;
    WindowSelectColor* chooser = WindowSelectColor::instance();
    // A cancelled choice leaves the colour and the drawing unchanged.
    if (!chooser->NotCancelled) return;
    DrawColor = ColorSwatches::StoredDrawColor(chooser->selectedcolor);
    // The kept areas are redrawn in the new colour, and the list is rebuilt with them.
    UpdateAnalysisAreas(shown_);
}

void AnalysisAreas::LB_Change() {
    // A contextual click selects no row.
    if (LB->IsContextualClick() && LB->ListIndex() >= 0) LB->setListIndex(-1);
}

void AnalysisAreas::PBsaveimage_Action() {
    // The same composite the canvas paints, made fresh at save time.
    Picture composite(kFrame, kFrame);
    DrawComposite(composite, backp_.get(), *p_);
    // Converted to RGB32 first, so the saved PNG carries no alpha.
    const QByteArray png =
        platform::PngBytes(composite.image().convertToFormat(QImage::Format_RGB32));

    // The file name depends on whether there is a background, on the picture's name, and on the
    // areas' file name.
    SaveNewPngOnDesktop(
        png, OverlayFiles::CompositeFileName(backp_ != nullptr, picturename, shown_.SpatialName));
}
