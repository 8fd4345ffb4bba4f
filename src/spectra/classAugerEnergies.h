#pragma once
// One Auger line of the line table: its element, peak energies, sensitivity factors and energy
// windows. The quantification fills the table at start-up and reads it; the program-wide list of
// these lines lives with the other program-wide data (GlobalHere::Auger).

#include <QString>

struct classAugerEnergies {
    QString ElementName;  // element symbol as the table writes it (Fe, C)
    int AtomNumber = 0;
    double NEpeak = 0.0;   // peak energy in N(E), eV
    double dNEpeak = 0.0;  // peak energy in dN(E)/dE, eV: where the line is marked
    double Sx3 = 0.0;      // sensitivity factors at 3, 5 and 10 kV; Sx10 divides the height
    double Sx5 = 0.0;
    double Sx10 = 0.0;
    double AcqLower = 0.0;  // acquisition window, eV
    double AcqUpper = 0.0;
    int AnaLower = 0;  // measuring window, whole eV
    int AnaUpper = 0;
    double B1 = 0.0;
    double B2 = 0.0;
    double TestWidth = 0.0;
    int NbSwps = 0;  // number of sweeps
    int LineNumber = 0;
    bool MainLine = false;          // the element's main line
    double CorrectionFactor = 0.0;  // factor on the measured height; the table gives 1.0
};
