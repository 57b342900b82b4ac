#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class TfrmAltaFacElecV33;

// The SAT keys the invoice window keeps beside each catalogue list it shows
// (same index = same entry): the key the save and the CFDI take from the
// entry chosen.  A list the window keeps no keys for gives none.
class ClavesVentanaFactura {
public:
    explicit ClavesVentanaFactura(const TfrmAltaFacElecV33 &ventana) : w(ventana) {}

    // Every key of the list shown, in its order.
    QStringList Claves(const QComboBox *lista) const;
    // The key of the entry chosen ("" when none or no keys are kept).
    QString ClaveElegida(const QComboBox *lista) const;
    // The entry the window's key list stands on (-1 when none or no keys are
    // kept): the one the save reads, which follows the list shown.
    int IndiceClave(const QComboBox *lista) const;

private:
    const TfrmAltaFacElecV33 &w;
};
