/*
 * Computes the periodic table's fixed layout: the captions, each button's top-left corner and the
 * focus order. CellOf puts an index either in the lanthanide or actinide row below the table or in
 * the main grid by period and group. ElementPosition, ElementsInTabOrder and ElementTabIndex all
 * derive from it.
 */
#include "periodictable/PeriodicTableDesign.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace PeriodicTableDesign {

namespace {

// Mt is at index 0 and hydrogen onward follow, so every other atomic number is its own index.
constexpr char kSymbolList[] =
    "Mt,H,He,Li,Be,B,C,N,O,F,Ne,Na,Mg,Al,Si,P,S,Cl,Ar,K,Ca,Sc,Ti,V,Cr,Mn,Fe,Co,Ni,Cu,Zn,Ga,Ge,"
    "As,Se,Br,Kr,Rb,Sr,Y,Zr,Nb,Mo,Tc,Ru,Rh,Pd,Ag,Cd,In,Sn,Sb,Te,I,Xe,Cs,Ba,La,Ce,Pr,Nd,Pm,Sm,"
    "Eu,Gd,Tb,Dy,Ho,Er,Tm,Yb,Lu,Hf,Ta,W,Re,Os,Ir,Pt,Au,Hg,Tl,Pb,Bi,Po,At,Rn,Fr,Ra,Ac,Th,Pa,U,"
    "Np,Pu,Am,Cm,Bk,Cf,Es,Fm,Md,No,Lr,Rf,Db,Sg,Bh,Hs";

// The atomic number that opens each period.
constexpr std::array<int, 8> kPeriodStarts = {1, 3, 11, 19, 37, 55, 87, 119};
constexpr int kLanthanum = 57, kLutetium = 71, kActinium = 89, kLawrencium = 103;
constexpr int kMeitnerium = 109;

constexpr int kColumnLeft = 20;
constexpr int kRowTop = 14;
constexpr int kLanthanideTop = 236;
constexpr int kActinideTop = 266;
constexpr int kFBlockLeft = 100;

// Where an element sits: one of the two rows below the table, or the main table.
enum class Band { Lanthanides, Actinides, MainTable };

struct Cell {
    Band band;
    QPoint topLeft;
};

Cell CellOf(int index) {
    // Index 0 takes the place of atomic number 109.
    const int z = index == 0 ? kMeitnerium : index;
    if (z >= kLanthanum && z <= kLutetium) {
        return {Band::Lanthanides,
                QPoint(kFBlockLeft + kElementButtonWidth * (z - kLanthanum), kLanthanideTop)};
    }
    if (z >= kActinium && z <= kLawrencium) {
        return {Band::Actinides,
                QPoint(kFBlockLeft + kElementButtonWidth * (z - kActinium), kActinideTop)};
    }
    int period = 1;
    while (z >= kPeriodStarts[static_cast<size_t>(period)]) ++period;
    const int offset = z - kPeriodStarts[static_cast<size_t>(period - 1)];
    int group = 0;
    if (period == 1) {
        group = offset == 0 ? 1 : 18;
    } else if (offset < 2) {
        group = offset + 1;  // the s block
    } else if (period <= 3) {
        // Periods 2 and 3 skip groups 3 to 12: for z=13, offset 2 gives group 13.
        group = offset + 11;  // the p block follows group 2 directly
    } else if (period <= 5) {
        group = offset + 1;
    } else {
        // For z=79 in period 6, offset 24 gives group 11; lanthanum to lutetium were already
        // placed below the table.
        group = offset - 13;  // after the 15 elements of the row below the table
    }
    return {Band::MainTable, QPoint(kColumnLeft + kElementButtonWidth * (group - 1),
                                    kRowTop + kElementButtonHeight * (period - 1))};
}

}  // namespace

QStringList Symbols() {
    return QString::fromLatin1(kSymbolList).split(u',');
}

QString Symbol(int index) {
    static const QStringList symbols = Symbols();
    return index >= 0 && index < symbols.size() ? symbols[index] : QString();
}

QPoint ElementPosition(int index) {
    return CellOf(index).topLeft;
}

std::vector<int> ElementsInTabOrder() {
    std::vector<int> order(kElementButtonCount);
    for (int i = 0; i < kElementButtonCount; ++i) order[static_cast<size_t>(i)] = i;
    const auto key = [](int index) {
        const Cell cell = CellOf(index);
        // Sorts by column, then band, then row: tabbing runs column by column from the left, each
        // column's lanthanide and actinide buttons before its main-table buttons, which then go
        // top to bottom.
        return std::make_tuple(cell.topLeft.x(), static_cast<int>(cell.band), cell.topLeft.y());
    };
    std::sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) < key(b); });
    return order;
}

int ElementTabIndex(int index) {
    // Built once; the linear search gives -1 for an index not in the order.
    static const std::vector<int> order = ElementsInTabOrder();
    const auto it = std::find(order.begin(), order.end(), index);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace PeriodicTableDesign
