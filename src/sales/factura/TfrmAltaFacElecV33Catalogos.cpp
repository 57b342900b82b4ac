// Lists and rates the invoice window takes as it is shown: the sugar IEPS of
// the month, the fuel IEPS quotas of fuel stations and the notaries' lists;
// and the SAT catalogue lists refilled when the company's filter of one of
// them closes.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "sales/factura/CatalogosVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"

// The key search's close: the company's keys may have changed, so the lists
// are refilled.  The key the line's concept brought stays in the list (it
// need not be one of the company's); the key the search names, else the one
// the line had, is selected again when the list still holds it, else the
// filler's default stays.
void TfrmAltaFacElecV33::RecibeClavesProdServ(const QString &origen, const QString &claveElegida) {
    if (origen != QLatin1String("FacturaElec3") || !func) return;
    auto *u = ui.get();
    const QStringList claves = cbxCveClaveProdServ.items(), nombres = cbxNomClaveProdServ.items(),
                      ids = cbxIDClaveProdServ.items();
    const int actual = u->cbxClaveProdServ->currentIndex();
    const QString claveActual = actual >= 0 && actual < claves.size() ? claves[actual].trimmed() : QString();
    const int delConcepto = ClaveProdServLinea.trimmed().isEmpty() ? -1 : claves.indexOf(ClaveProdServLinea);
    const QString textoConcepto = delConcepto >= 0 ? u->cbxClaveProdServ->itemText(delConcepto) : QString();
    qv::ui::Lista prodServ(u->cbxClaveProdServ);
    func->LlenaCatClaveProdServ(prodServ, cbxCveClaveProdServ, cbxNomClaveProdServ, cbxIDClaveProdServ);
    if (delConcepto >= 0 && cbxCveClaveProdServ.indexOf(claves[delConcepto]) < 0) {
        u->cbxClaveProdServ->addItem(textoConcepto);
        cbxCveClaveProdServ.add(claves[delConcepto]);
        cbxNomClaveProdServ.add(delConcepto < nombres.size() ? nombres[delConcepto] : QString());
        cbxIDClaveProdServ.add(delConcepto < ids.size() ? ids[delConcepto] : QString());
    }
    const QString elegida = claveElegida.trimmed().isEmpty() ? claveActual : claveElegida.trimmed();
    if (elegida.isEmpty()) return;
    for (int i = 0; i < cbxCveClaveProdServ.count(); ++i)
        if (cbxCveClaveProdServ.item(i).trimmed() == elegida) {
            cbxCveClaveProdServ.setItemIndex(i);
            u->cbxClaveProdServ->setCurrentIndex(i);
            return;
        }
}

// The filter opened from this window hands back its catalogue: the lists of
// that catalogue are filled again as on creation, and the foreign-trade and
// carta porte lists then offer their first entry.
void TfrmAltaFacElecV33::RecibeFiltroCatalogo(const FiltroCatalogoDevuelto &filtro) {
    if (filtro.origen != QLatin1String("FacturaElec3") || !func) return;
    auto *u = ui.get();
    using qv::ui::Lista;
    rellena(
        filtro.catalogo,
        {{"Uso CFDI", u->cbxUsoCFDI, false,
          [this](Lista &l) { func->LlenaCatUsoCFDI(l, cbxCveUsoCFDI, cbxNomUsoCFDI, cbxIDUsoCFDI); }},
         {"Forma Pago", u->cbxFormaPago, false,
          [this](Lista &l) {
              func->LlenaCatFormaPago(l, cbxCveFormaPago, cbxNomFormaPago, cbxIDFormaPago, cbxBancarizado);
          }},
         // Only the methods of an invoice, whatever the filter showed.
         {"Metodo Pago", u->cbxMetodoPago, false,
          [this](Lista &l) {
              func->LlenaCatMetodoPago(l, cbxCveMetodoPago, cbxNomMetodoPago, cbxIDMetodoPago, true, false);
          }},
         {"Unidades de Medida", u->cbxUniMedS, false,
          [this](Lista &l) { func->LlenaCatClaveUnidad(l, cbxCveClaveUnidad, cbxNomClaveUnidad, cbxIDClaveUnidad); }},
         {"Tipo Relacion", u->cbxTipoRelacion, false,
          [this](Lista &l) {
              func->LlenaCatTipoRelacion(l, cbxCveTipoRelacion, cbxNomTipoRelacion, cbxIDTipoRelacion);
          }},
         {"Fracción Arancelaria", u->cbxFracArancelaria, true,
          [this](Lista &l) {
              func->LlenaCatFraccionArancelaria(l, cbxCveFracArancelaria, cbxNomFracArancelaria, cbxIDFracArancelaria,
                                                cbxUnidadFracArancelaria);
          }},
         {"Unidad Aduana", u->cbxUnidadAduana, true,
          [this](Lista &l) {
              func->LlenaCatUnidadAduana(l, cbxCveUnidadAduana, cbxNomUnidadAduana, cbxIDUnidadAduana);
          }},
         {"CP Clave Unidad Peso", u->cbxUnidadPeso, true,
          [this](Lista &l) { func->LlenaCatClaveUnidadPeso(l, cbxCveUnidadPeso, cbxNomUnidadPeso, cbxIDUnidadPeso); }},
         {"CP Catálogo de Productos y Servicios", u->cbxBienesTransp, true,
          [this](Lista &l) {
              func->LlenaCatProdServCP(l, cbxCveBienesTransp, cbxNomBienesTransp, cbxIDBienesTransp, cbxEsMatPelig);
          }},
         {"CP Clave Unidad", u->cbxUnidadMerc, true,
          [this](Lista &l) { func->LlenaCatClaveUnidadCP(l, cbxCveUnidadMerc, cbxNomUnidadMerc, cbxIDUnidadMerc); }},
         {"CP Material Peligroso", u->cbxMatPeligroso, true,
          [this](Lista &l) { func->LlenaCatMaterialPeligroso(l, cbxCveMatPel, cbxNomMatPel, cbxIDMatPel); }},
         {"CP Tipo Permiso", u->cbxTipoPermSCTAuto, true,
          [this](Lista &l) {
              func->LlenaCatTipoPermiso(l, cbxCvePermiso, cbxNomPermiso, cbxIDPermiso, cbxNumPermSCT);
          }},
         {"CP ConfigAutotransporte", u->cbxConfigAuto, true,
          [this](Lista &l) {
              func->LlenaCatConfigAutotransporte(l, cbxCveConfigAuto, cbxNomConfigAuto, cbxIDConfigAuto, cbxPlacaVM,
                                                 cbxAnioModelo);
          }},
         {"CP SubtipoRem", u->cbxRemolque, true, [this](Lista &l) {
              func->LlenaCatSubTipoRem(l, cbxCveRemolque, cbxNomRemolque, cbxIDRemolque, cbxPlacaRem);
          }}});
}
