// The lists an invoice window offers: the SAT catalogues of the header and
// the notaries' lists.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "sales/factura/CatalogosVentanaFactura.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "ui_TfrmAltaFacElecV33.h"


// Loads what the invoice window needs from the database at creation: tax rates kept on the window
// and, for a notary, the lists of its tab. Without func it returns at once, so neither rates nor
// lists are loaded. The sugar rate is looked up by the window's current date, while the fuel rates
// go by its Ejercicio and Mes. The notaries' lists are filled in parallel from single queries, so
// one index reads the same row in each of them.
void CatalogosVentanaFactura::PrepararCatalogosFactura() {
    if (!func) return;
    const QDate hoy = w.Ahora().date();
    w.PorcIEPSAzucares = func->PorcentajePorMes(QStringLiteral("IEPS Azucares"), hoy.year(), hoy.month()).toDouble();
    if (w.EsRuzuvazivi) {
        w.PorcIEPSMagna = func->PorcentajePorMes(QStringLiteral("IEPS Magna"), w.Ejercicio, w.Mes).toDouble();
        w.PorcIEPSPremium = func->PorcentajePorMes(QStringLiteral("IEPS Premium"), w.Ejercicio, w.Mes).toDouble();
        w.PorcIEPSDiesel = func->PorcentajePorMes(QStringLiteral("IEPS Diesel"), w.Ejercicio, w.Mes).toDouble();
    }
    if (w.EsNotaria) LlenarListasNotarios();
}

void CatalogosVentanaFactura::LlenarListasNotarios() {
    qv::db::Connection &cnn = dbmAdministrativo->cnnAdministrativo;
    // Clears every target first, so a second call doesn't duplicate entries, then adds one entry
    // per list for each row, blank or not, which keeps the indexes aligned.
    auto llena = [&cnn](const QString &sql, std::initializer_list<std::pair<qv::ui::Lista *, const char *>> listas) {
        for (const auto &[l, c] : listas) l->clear();
        qv::db::Query q(cnn, sql);
        for (q.open(); !q.eof(); q.next())
            for (const auto &[l, c] : listas) l->add(q.field(QString::fromLatin1(c)).asString().trimmed());
    };
    llena(QStringLiteral("SELECT idtipoinmueble, clave, descripcion FROM conta_general.\"tipo inmuebles\" "
                         "ORDER BY clave"),
          {{&w.cbxIDTipoInmueble, "idtipoinmueble"},
           {&w.cbxCveTipoInmueble, "clave"},
           {&w.cbxTipoInmueble, "descripcion"}});
    qv::ui::Lista entidadNotario(w.ui->cbxEstadoNotaria);
    llena(QStringLiteral("SELECT identidadsat, clave, descripcion FROM vista_entidades_sat ORDER BY clave"),
          {{&w.cbxIDEntidadSAT, "identidadsat"},
           {&w.cbxCveEntidadSAT, "clave"},
           {&w.cbxEntidadInmueble, "descripcion"},
           {&entidadNotario, "descripcion"}});
    llena(QStringLiteral("SELECT clavesat, nompaissat FROM conta_general.\"paises sat\" ORDER BY nompaissat"),
          {{&w.cbxNomPaisSAT, "nompaissat"}, {&w.cbxCvePaisSAT, "clavesat"}});
    // Qt selects the first item added to an empty combo, so the selection is dropped here to leave
    // no state chosen by default.
    w.ui->cbxEstadoNotaria->setCurrentIndex(-1);
    w.LlenarCapturaNotarios();
}
