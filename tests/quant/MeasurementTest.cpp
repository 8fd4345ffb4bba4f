#include <gtest/gtest.h>

#include "quant/Measurement.h"
#include "spectra/GlobalHere.h"

namespace {

class MeasurementTest : public ::testing::Test {
protected:
    void TearDown() override { GlobalHere::reset(); }
};

}  // namespace

TEST_F(MeasurementTest, ResultMatricesTakeTheShapeOfTheTwoListsEmptied) {
    ShapeResultMatrices(2, 3);
    GlobalHere::ElementQuant.set(1, 2, 7.5);
    GlobalHere::ElementLoX.set(0, 0, 120);
    ShapeResultMatrices(3, 3);
    EXPECT_EQ(GlobalHere::ElementLoX.upperBound1(), 2);
    EXPECT_EQ(GlobalHere::ElementHiX.upperBound2(), 2);
    EXPECT_EQ(GlobalHere::ElementLoY.upperBound1(), 2);
    EXPECT_EQ(GlobalHere::ElementHiY.upperBound2(), 2);
    EXPECT_EQ(GlobalHere::ElementQuant.upperBound1(), 2);
    EXPECT_EQ(GlobalHere::ElementQuant.value(1, 2), 0.0) << "every cell starts empty";
    EXPECT_EQ(GlobalHere::ElementLoX.value(0, 0), 0);

    for (const auto& [spectra, lines] : {std::pair{0, 3}, {3, 0}, {0, 0}}) {
        ShapeResultMatrices(3, 3);
        ShapeResultMatrices(spectra, lines);
        EXPECT_EQ(GlobalHere::ElementQuant.upperBound1(), -1) << spectra << " x " << lines;
        EXPECT_EQ(GlobalHere::ElementQuant.upperBound2(), -1) << spectra << " x " << lines;
        EXPECT_EQ(GlobalHere::ElementHiX.upperBound1(), -1) << spectra << " x " << lines;
    }
}
