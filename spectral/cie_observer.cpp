/*
 * Turns observer-table rows into chromaticity points by dividing each colour-matching value by
 * their sum.
 */
#include "spectral/cie_observer.h"

namespace kavenda {

ChromaticityPoint spectralLocus(int k)
{
    const ObserverRow& row = observerTable[k];
    const double total = row.xBar + row.yBar + row.zBar;
    return {row.xBar / total, row.yBar / total};
}

}  // namespace kavenda
