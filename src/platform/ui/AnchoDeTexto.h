#pragma once

class QComboBox;
class QLineEdit;
class QString;
class QWidget;

namespace qv::ui {

// The width a line edit needs to show `texto` whole in its own font: the
// text, the edit's own side margins and its frame.
int anchoParaMostrar(const QLineEdit *campo, const QString &texto);

// Gives each line edit of `ventana` whose form names a sample of what it
// holds (the property "muestra": a year, a month's name, an RFC, a CLABE)
// the width that shows the sample whole in its own font, so that a layout
// never squeezes the field below what it holds.
void anchoDeTextos(QWidget *ventana);

// Makes every combo box of `ventana` as wide as its longest item, now and
// whenever its items change, so that a layout never cuts a choice; never
// wider than anchoMaximoDeLista (nor narrower than its form makes it), its
// list then opening as wide as the longest item.
void anchoDeListas(QWidget *ventana);

// The widest a combo box grows to show its longest item.
int anchoMaximoDeLista(const QComboBox *combo);

// Lets each label of `ventana` that the form leaves empty (one the window
// fills with data: a name, an address) wrap its text, so that a long value
// arriving adds a line instead of widening the window.
void anchoDeEtiquetas(QWidget *ventana);

// Follows the items of `combo`'s current model for the width anchoDeListas
// gives it; a combo box of such a window handed a model of its own (the
// shared list model) is followed again on the new one.
void sigueAnchoDeLista(QComboBox *combo);

// Whether anchoDeListas sized `combo`.
bool anchoDeListaSeguido(const QComboBox *combo);

}  // namespace qv::ui
