#pragma once
// The designs of the analysis-areas window and of its colour chooser: sizes, positions (top-left
// corners in the content area, in pixels) and texts.

#include <QRect>

#include "platform/GraphicsColor.h"

namespace AnalysisAreasDesign {

inline constexpr char kTitle[] = "Analysis Areas";
inline constexpr int kContentWidth = 937;
inline constexpr int kContentHeight = 644;

inline constexpr QRect kCanvasRect{21, 79, 512, 512};
inline constexpr QRect kAreaFromRect{160, 14, 280, 20};
inline constexpr QRect kBackFromRect{160, 46, 280, 20};
inline constexpr QRect kColorRect{452, 14, 80, 20};
inline constexpr QRect kClearRect{452, 46, 80, 20};
inline constexpr QRect kBackgroundCaptionRect{20, 46, 128, 20};
inline constexpr QRect kAreasCaptionRect{20, 14, 128, 20};
inline constexpr QRect kListRect{546, 78, 371, 418};
inline constexpr QRect kFovRect{20, 604, 280, 20};
inline constexpr QRect kSaveRect{312, 604, 220, 20};

inline constexpr char kDragText[] = "    >> Drag Image into Window <<";
inline constexpr char kColorCaption[] = "Color...";
inline constexpr char kClearCaption[] = "Clear";
inline constexpr char kBackgroundCaption[] = "Background:";
inline constexpr char kAreasCaption[] = "Areas:";
inline constexpr char kFovStart[] = "FOV:";
inline constexpr char kSaveCaption[] = "Save Image with Overlay";

inline constexpr char kListHeadings[][8] = {"#", "Width", "Height", "Area", "Area px"};
inline constexpr char kListColumnWidths[] = "20,3*,3*,4*,2*";
inline constexpr int kListRowHeight = 20;

// The colour of the areas in a new window: red.
inline constexpr platform::Color kStartColor = 0xFF0000;
// The overlay's numbers: size in pixels.
inline constexpr int kNumberTextSize = 10;

// The message for a dropped picture that cannot be decoded; the reason follows.
inline constexpr char kPictureNotRead[] = "The picture %1 could not be read: %2";
// The background's label while a dropped picture is read, with the picture's file name.
inline constexpr char kReadingPicture[] = "Reading %1 ...";

// The colour chooser.
inline constexpr char kChooserTitle[] = "Select Color...";
inline constexpr int kChooserWidth = 289;
inline constexpr int kChooserHeight = 172;
inline constexpr QRect kChooserCanvasRect{20, 14, 129, 138};
inline constexpr QRect kOkRect{189, 132, 80, 20};
inline constexpr QRect kCancelRect{189, 100, 80, 20};
inline constexpr QRect kOtherRect{189, 14, 80, 20};
inline constexpr QRect kSeparatorRect{162, 14, 4, 140};
inline constexpr char kOkCaption[] = "OK";
inline constexpr char kCancelCaption[] = "Cancel";
inline constexpr char kOtherCaption[] = "Other...";
// The prompt of the desktop's colour picker that "Other..." opens.
inline constexpr char kPickerPrompt[] = "Select Color...";

}  // namespace AnalysisAreasDesign
