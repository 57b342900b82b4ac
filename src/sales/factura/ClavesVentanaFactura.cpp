/*
 * Finds the SAT key behind a combo that shows only descriptions, by pairing each combo with a key
 * list the window holds in the same order. Every query goes through one pairing table, and a combo
 * absent from it gives an empty result or -1 instead of an error.
 */
#include "sales/factura/ClavesVentanaFactura.h"

#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

namespace {

// The key list the window keeps beside the list shown.
const qv::ui::Lista *clavesDe(const TfrmAltaFacElecV33 &w, const QComboBox *lista) {
    const auto *u = w.ui.get();
    const std::pair<const QComboBox *, const qv::ui::Lista *> pares[] = {
        {u->cbxUsoCFDI, &w.cbxCveUsoCFDI},
        {u->cbxFormaPago, &w.cbxCveFormaPago},
        {u->cbxMetodoPago, &w.cbxCveMetodoPago},
        {u->cbxUniMedS, &w.cbxCveClaveUnidad},
        {u->cbxClaveProdServ, &w.cbxCveClaveProdServ},
        {u->cbxTipoRelacion, &w.cbxCveTipoRelacion},
        {u->cbxFracArancelaria, &w.cbxCveFracArancelaria},
        {u->cbxUnidadAduana, &w.cbxCveUnidadAduana},
        {u->cbxUnidadPeso, &w.cbxCveUnidadPeso},
        {u->cbxBienesTransp, &w.cbxCveBienesTransp},
        {u->cbxUnidadMerc, &w.cbxCveUnidadMerc},
        {u->cbxMatPeligroso, &w.cbxCveMatPel},
        {u->cbxTipoPermSCTAuto, &w.cbxCvePermiso},
        {u->cbxConfigAuto, &w.cbxCveConfigAuto},
        {u->cbxRemolque, &w.cbxCveRemolque},
    };
    // Matches by widget address, so the caller must pass the window's own combo.
    for (const auto &[combo, claves] : pares)
        if (combo == lista) return claves;
    return nullptr;
}

}  // namespace

QStringList ClavesVentanaFactura::Claves(const QComboBox *lista) const {
    const qv::ui::Lista *c = clavesDe(w, lista);
    return c ? c->items() : QStringList();
}

// Uses the combo's position in the key list: with the third entry chosen, currentIndex() is 2 and
// key 2 is returned.
QString ClavesVentanaFactura::ClaveElegida(const QComboBox *lista) const {
    const qv::ui::Lista *c = clavesDe(w, lista);
    return c && lista ? c->item(lista->currentIndex()) : QString();
}

// Reads the key list's own index, not the combo's current one.
int ClavesVentanaFactura::IndiceClave(const QComboBox *lista) const {
    const qv::ui::Lista *c = clavesDe(w, lista);
    return c ? c->itemIndex() : -1;
}
