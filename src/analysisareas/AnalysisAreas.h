#pragma once
// The analysis-areas window: the spatial areas of the most recently read ".spe" file drawn and
// numbered over a 512 x 512 canvas, their sizes in a list, the field of view and magnification;
// under the areas an optional picture of the sample dropped onto the canvas; the areas' colour
// chosen in the colour chooser; the composite saved as a PNG file on the Desktop.
//
// One instance, created hidden on first use. File > Close hides it and it keeps everything; its
// close box closes it for good, and the next use makes a new one (red areas, no picture).
//
// The window knows nothing of the main window: its callers hand it the spatial data to show.

#include <QMainWindow>
#include <QString>
#include <memory>

#include "platform/GraphicsColor.h"
#include "platform/SingleWindow.h"
#include "spectra/SpeReader.h"

class QPushButton;

namespace platform {
class Label;
class ListBox;
class Picture;
class PictureReading;
struct PictureReadResult;
}  // namespace platform

class AnalysisAreas : public QMainWindow, public platform::SingleWindow<AnalysisAreas> {
    Q_OBJECT
public:
    static AnalysisAreas* instance();
    ~AnalysisAreas() override;

    bool Visible() const { return isVisible(); }

    // Draws the areas of the data into the overlay and fills the list and the two labels from
    // it, then repaints the window. The colour button redraws the data last given here.
    void UpdateAnalysisAreas(const SpatialData& data);

    // The colour of the areas and their numbers; never pure white.
    platform::Color DrawColor;
    // The name of the dropped picture, shown and used in the saved file's name; empty until the
    // first drop.
    QString picturename;
    // The overlay (white is transparent) and the picture of the sample (nullptr for none).
    const platform::Picture& p() const { return *p_; }
    const platform::Picture* backp() const { return backp_.get(); }

    QWidget* Canvas1 = nullptr;
    platform::Label* STareafrom = nullptr;
    platform::Label* STbackfrom = nullptr;
    QPushButton* PBcolor = nullptr;
    QPushButton* PBclear = nullptr;
    platform::Label* ST1 = nullptr;
    platform::Label* ST11 = nullptr;
    platform::ListBox* LB = nullptr;
    platform::Label* STfov = nullptr;
    QPushButton* PBsaveimage = nullptr;

    // A file dropped on the canvas (the first item of the drop) becomes the background when it
    // is a picture of an accepted type; one that cannot be decoded is reported and changes
    // nothing. The picture is read by the picture reader while the window goes on, showing that
    // it reads; the background changes when the reading ends with a picture. A drop while a
    // picture is read stops that reading and reads the new one; Clear stops it, and so does the
    // window's end.
    void Canvas1_DropObject(const QString& path);
    // True while a dropped picture is read.
    bool ReadingPicture() const;
    const platform::PictureReading& pictureReading() const { return *reading_; }
    void PBcolor_Action();
    void PBclear_Action();
    void LB_Change();
    // Saves the background with the overlay over it as a new PNG file on the Desktop.
    void PBsaveimage_Action();

private:
    AnalysisAreas();
    void Layout();
    void CreateControls();
    void LB_Open();
    void Event_Open();
    // Shows the drag text, the picture's label, or that a picture is being read, with the Clear
    // button to match.
    void ShowBackgroundState();
    // The end of a reading of the picture at the path.
    void PictureRead(const QString& path, platform::PictureReadResult result);

    std::unique_ptr<platform::Picture> p_;
    std::unique_ptr<platform::Picture> backp_;
    QString backLabel_;     // the label of backp_
    QString readingLabel_;  // while a picture is read
    SpatialData shown_;
    // Declared last, so that it is gone, and its reader ended, before anything it reports to.
    std::unique_ptr<platform::PictureReading> reading_;
};
