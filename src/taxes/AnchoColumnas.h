#pragma once

class QTableView;

namespace qv::taxes {

// Widens every shown column of a grid to the widest text its cells hold
// (cells merged over several columns aside), never narrowing it: the fixed
// widths of a layout are a minimum, the texts of the firm's own font decide.
void AnchoSuficiente(QTableView *grid);

}  // namespace qv::taxes
