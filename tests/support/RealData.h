#pragma once
// The real instrument files that live beside the project, in ../shared/realdata. A fresh clone
// has no ../shared folder: a test that reads those files then skips itself and says where it
// looked. When the folder is there, a missing or wrong file fails the test as any other fault.
//
//     TEST(SpeReader, RealFile) {
//         SKIP_WITHOUT_SHARED_FOLDER();
//         ... RealDataFile("Au_foil2.spe") ...

#include <QString>
#include <gtest/gtest.h>

// The absolute, cleaned path of ../shared relative to the project's root.
QString SharedFolder();
// True when SharedFolder() exists as a folder.
bool SharedFolderPresent();
// The reason given for a skip: the folder is absent and where it was looked for.
std::string SharedFolderAbsentText();

// Absolute path of a file in ../shared/realdata.
QString RealDataFile(const QString& name);

// Ends the test as skipped when ../shared is absent. A macro, because only the test body itself
// can return from the test.
#define SKIP_WITHOUT_SHARED_FOLDER() \
    if (!SharedFolderPresent()) GTEST_SKIP() << SharedFolderAbsentText()
