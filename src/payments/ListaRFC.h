#pragma once

// The RFC choice of the expense captures (direct expenses, freight, petty
// cash): the combo box with its three hidden lists, and the RFC register
// dialog opened for them.

#include "platform/ui/Lista.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

namespace qv::payments {

// An empty item, "(Ninguno)", every RFC of the firm by its text, and
// "[Alta RFC]" last; beside each its id, person type and holder's name.
void LlenaListaRFC(QComboBox *rfc, qv::ui::Lista &ids, qv::ui::Lista &tipos, qv::ui::Lista &nombres);

// Opens the RFC register dialog owned by `receptor` (which gets the RFC back
// as the dialog closes) under the caller key `origen`, its save button
// reading "&Aplicar".
void AbreAltaRFC(QWidget *receptor, const QString &origen, const QString &tipoPersona, const QString &rfcPropuesto);

}  // namespace qv::payments
