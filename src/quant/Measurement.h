#pragma once
// The peak-to-peak measurement's home: what it stores and where. The main window's
// FindElementLoHi_and_DoQuantification reads the two lists, calls these functions and updates
// the results window; the measurement itself joins here as widget-free functions of values
// (spectra in, minima, maxima and heights out).

// Shapes the five result matrices of GlobalHere (ElementLoX, ElementHiX, ElementLoY, ElementHiY,
// ElementQuant) to spectra x lines, indexed (spectra-list row, quantification-list row), every
// cell empty (0). With no spectrum or no line they are emptied: upper bounds -1 and -1.
void ShapeResultMatrices(int spectra, int lines);
