#include <QCoreApplication>
#include <gtest/gtest.h>

#include "pictures/PictureFile.h"

// As the picture reader starts: the decoders' limits before anything else runs, then the
// application, through which Qt's image readers find their plug-ins.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    pictures::SetDecoderLimits();
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
