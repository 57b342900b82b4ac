// The profile sets of the main menu: the reset and the operative,
// accountant and director sets of the first menu tree.
#include "data/TdbmAdministrativo.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "ui_TfrmMenuPublico.h"

#include <QAction>

// The single gate through which the three sets change items, which is what lets the same code both
// apply a profile and list what it could show.
void TfrmMenuPublico::on(const char *nombre, bool visible) {
    const QString n = QString::fromLatin1(nombre);
    // During the walk only names being switched on are recorded, and off is ignored. A set may
    // therefore switch an item on and later off, and the item is still learned.
    if (recorriendo_) {
        if (visible) recorridos_.insert(n);
        return;
    }
    // A name found in neither menu is skipped without notice, so a misspelt name in the lists
    // below has no effect and gives no error.
    if (QAction *a = Item(n)) a->setVisible(visible);
}

// True when the company key equals one of the given keys, ignoring case: "Fletera" matches
// FLETERA. The whole key must match, not just part of it.
bool TfrmMenuPublico::clave(std::initializer_list<const char *> claves) const {
    // Answers before the company key is read, so that every group depending on a key is learned by
    // the walk.
    if (recorriendo_) return true;
    // Upper-cased, not trimmed: " fletera" is not a freight company.
    const QString k = dbmAdministrativo->ClaveEmpresa.toUpper();
    for (const char *c : claves)
        if (k == QLatin1String(c)) return true;
    return false;
}

// Each stored version is trimmed before an exact text comparison: " 3.3" matches "3.3", but "3.30"
// does not. An empty list matches nothing outside the walk.
bool TfrmMenuPublico::version(const QStringList &versiones, const char *v) const {
    if (recorriendo_) return true;
    for (const QString &s : versiones)
        if (s.trimmed() == QLatin1String(v)) return true;
    return false;
}

void TfrmMenuPublico::ajustaLogos(bool contador) {
    // The walk must change nothing on screen, and the logos do not pass through on, so they need
    // their own guard.
    if (recorriendo_) return;
    ui->imgBrivand->setVisible(contador);
    ui->imgBrivand2->setVisible(!contador);
}

// Hides what the walk recorded. The sets mostly add items, so this has to run before a set is
// applied, or items of the previous profile would remain. It depends on the walk having filled
// recorridos_; with that empty, only the names listed below are hidden.
void TfrmMenuPublico::OcultaMenus() {
    for (const QString &n : recorridos_)
        if (QAction *a = Item(n)) a->setVisible(false);
    // None of the three sets switches these on, so the walk cannot learn them and they are named
    // by hand.
    for (const char *n : {"mnuAdminRezeve", "mniAltaFacCFDITimbrado", "mniAltaPagoImp", "mniAltaRedaccion",
                          "mniConvDepFichas", "mniEntradaInventarios", "mniModificarFicha"})
        off(n);
}

// Only ever switches items on: first the groups every company gets, then those that depend on
// modules, company key and document versions. Whatever fails a condition keeps the state it had on
// entry.
void TfrmMenuPublico::MenuOperativo() {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    ajustaLogos(false);
    // Each group names its top menu along with the items, because an item shows only if every menu
    // above it is visible too.
    for (const char *n : {"mnuVentas", "mniFacturacion", "mniRecibos", "mniFacturasExpress", "mniFacDeActivoFijo",
                          "mniSelPedidos", "mniFacEsquemaAnt", "mniNotasDeCargo", "mniNotasDeCredito"})
        on(n);
    for (const char *n :
         {"mnuCuentasporPagar", "mniProgProveedores", "mniFacProvExpress", "mniProgProvActivo", "mniProgReemCaja",
          "mniRegActivos", "mniFacProvEsquemaAnt", "mniProvNotasCargo", "mniProvNotasCredito"})
        on(n);
    for (const char *n : {"mnuDepositos", "mniFicha", "mniModDepositos", "mniDepositosVarena"}) on(n);
    for (const char *n :
         {"mnuPagos", "mniPagosPolizaCheques", "mniRegPagoImpRef", "mniPagosChequesPostfechados",
          "mniCapEdoCtaBancario", "mniConciliacionBan", "mniConciliaReoCobEdoCta", "mniEliminarCheques"})
        on(n);
    for (const char *n : {"mnuOtros", "mniLiqSegSocInfonavit", "mniStatusImpuestos", "mni2porcSNom"}) on(n);
    for (const char *n : {"mnuUtilerias", "mniAltaClientes", "mniAltaProveedores", "mniAltaVendedores"}) on(n);
    for (const char *n : {"mnuReportesAdmvos",
                          "mniRepBancos",
                          "mniConsecutivoCH",
                          "RepConsecCHDesgIVA",
                          "mniRepCobranza",
                          "mniChequesFaltantes",
                          "mniRelCHPostfechados",
                          "mniConciliacionBancaria",
                          "mniRepVentas",
                          "mniConsecFacturas",
                          "mniConsecFacVSCobros",
                          "mniRemisionesPendPago",
                          "mniRepDetIngCob",
                          "mniRepDiarioPALVO",
                          "mniRepClientes",
                          "mniAntigSaldosporCobrar",
                          "mniEdoCtaClientes",
                          "mniRelVtaActivosFijos",
                          "mniRepProveedores",
                          "mniRepProgPagos",
                          "mniRepAntigSaldosporPagar",
                          "mniEdoCtaProveedores",
                          "mniConsecComprasProv",
                          "mniConsecFacVsPagos",
                          "mniRepCajasChicas",
                          "mniRepRelActivos",
                          "mniRepFoliosFac",
                          "mniBuscaDoc"})
        on(n);
    // tiene answers true during the walk, so items of modules this company lacks are recorded as
    // well and can be hidden after a change of profile.
    if (tiene(dbm.TieneCancelacion)) {
        on("mniConsultaCFDISAT");
        on("mniConsultaPeticionesSAT");
    }
    // The three freight keys pass this test and also the one for waybills further down, so those
    // companies get both groups; VAZID and REZEVE get only the later one.
    if (clave({"FLETERA", "TRANSPORTES", "TRANSPORTE"}))
        for (const char *n :
             {"mnuAdminTrans", "mniAltaRemitentes", "mniAltaDestinatarios", "mniAltaChofer", "mniCobGuiasChofer",
              "mniLiqChofer", "mniRepGuiasSeguro", "mniRepGuiasDeCamion", "mniConsultaGuia", "mniGuiasporRem",
              "mniGuiasporDes", "mniRepLiqChofer", "mniRepGuiasEntCob"})
            on(n);
    if (clave({"VARENA"})) {
        on("mniCajaDeudores");
        on("mniPreciosVenta");
    }
    if (clave({"AGENCIA VIAJES"}))
        for (const char *n : {"mniAltaRelComprasRecFac", "mniDesligarFoliosFacRec", "mniRegComprasAgViajes",
                              "mniRegPagosComprasAgcias", "mniRepComprasEdoCta", "mniRepComprasAgcias", "mniRepCompras",
                              "mniRepUtilidadxCompra", "mniRepRelComprasVtas"})
            on(n);
    if (clave({"VAZID", "REZEVE", "FLETERA", "TRANSPORTES", "TRANSPORTE"})) {
        on("mniFacGuia");
        on("mniConsecGuias");
        on("mniConsecGuiasVSCobros");
        // The electronic waybills need both the module and a matching version. The versions are
        // tested independently: a company with "3.3" and "4.0" gets both pairs of items, not just
        // the newest.
        if (tiene(dbm.TieneFacturaCFD)) {
            if (version(VersionesFacturaCFD, "2.2")) on("mniFacGuiaElec");
            if (version(VersionesFacturaCFD, "3.2")) {
                on("mniFacGuiaElecUltVer");
                on("mniGuiaConsulta");
            }
            if (version(VersionesFacturaCFD, "3.3")) {
                on("mniFacGuiaElecV33");
                on("mniGuiaConsultaV33");
            }
            if (version(VersionesFacturaCFD, "4.0")) {
                on("mniFacGuiaElecV40");
                on("mniGuiaConsultaV40");
            }
        }
    }
    if (tiene(dbm.TieneComplementoPago)) {
        if (version(VersionesComplementoPago, "3.3")) {
            on("mniComplPagoV33");
            on("mniConsComplPagoV33");
        }
        if (version(VersionesComplementoPago, "4.0")) {
            on("mniComplPagoV40");
            on("mniConsComplPagoV40");
        }
    }
    // These four depend on the module flag alone. The 4.0 counterparts below also need electronic
    // invoicing and version "4.0".
    if (tiene(dbm.TieneCartaPorte))
        for (const char *n : {"mniFacGuiaElecV33CP", "mniFacGuiaElecV33CPCons", "mniFacElecV33CartaPorte",
                              "mniFacElecV33CartaPorteCons"})
            on(n);
    if (tiene(dbm.TieneFacturaCFD)) {
        if (version(VersionesFacturaCFD, "3.2")) {
            on("mniFacElecCFDIUltVer");
            on("mniFacElecCFDICons");
        }
        if (version(VersionesFacturaCFD, "3.3")) {
            on("mniFacElecCFDIVer33");
            on("mniConsultaCFDV33");
        }
        if (version(VersionesFacturaCFD, "4.0")) {
            on("mniFacElecCFDIVer40");
            on("mniConsultaCFDV40");
            // Reached only inside the electronic invoicing and 4.0 tests, so three conditions must
            // hold together for these items.
            if (tiene(dbm.TieneCartaPorte)) {
                on("mniFacGuiaElecV40CP");
                on("mniFacElecV40CartaPorte");
                on("mniFacGuiaElecV40CPCons");
            }
        }
        // The walk flag is tested first, so the list of users is not consulted during the walk.
        // The user name is trimmed, but its case must match an entry of the list.
        if (recorriendo_ || UsuariosEliminarCFDI().contains(dbm.NomUsuario.trimmed())) on("mniEliminarCFDI");
    }
    if (tiene(dbm.TieneFacturaCBB)) on("mniFacCBB");
    if (tiene(dbm.TieneFacturaCBBDls)) on("mniFacCBBDls");
    if (tiene(dbm.TieneReciboCBB)) {
        // This comparison is exact: the key as stored.
        const bool arrendamiento = dbm.ClaveEmpresa == QLatin1String("ARRENDAMIENTO");
        // For a real company exactly one of the two receipts shows. A key stored as
        // "Arrendamiento" fails the exact comparison and gets mniRecHono. The walk takes both
        // branches, so that both items are learned.
        if (recorriendo_ || arrendamiento) on("mniRecArrendamiento");
        if (recorriendo_ || !arrendamiento) on("mniRecHono");
    }
    if (tiene(dbm.TieneFactura)) {
        on("mniFacDeServicios");
        on("mniFacDeBienes");
    }
    if (tiene(dbm.TieneNotaCFD)) {
        // Needs only the module; the items below also need their version among those of the credit
        // notes.
        on("mniAltaNotaCredCFDI");
        if (version(VersionesNotaCFD, "3.2")) {
            on("mniNotaCredCFDI");
            on("mniNotaCredCFDICons");
        }
        if (version(VersionesNotaCFD, "3.3")) {
            on("mniNotaCredCFDIV33");
            on("mniNotaCredCFDIConsV33");
        }
        if (version(VersionesNotaCFD, "4.0")) {
            on("mniNotaCredCFDIV40");
            on("mniNotaCredCFDIConsV40");
        }
    }
    if (tiene(dbm.TieneRemision)) on("mniRemisiones");
    if (tiene(dbm.TieneCotizacion)) on("mniCotizaciones");
    if (clave({"QUILMER"})) on("mniAltaArchivosCte");
    // Not hidden by the reset: they show whenever their parent shows.
    if (tiene(dbm.TieneNota || dbm.TieneNotaCFD || dbm.TieneNotaCBB)) {
        on("mniNotasCredDeServicios");
        on("mniNotasCredDeBienes");
    }
    if (tiene(dbm.TieneNotaCBB)) {
        on("mniNotaCredCBB");
        on("mniNotaCredCBBCons");
    }
}

namespace {

// Matches the same freight keys as the operative set, but knows nothing of the walk, so callers
// test recorriendo_ themselves. A new freight key has to be added here and in both lists of
// MenuOperativo.
bool esFletera(const QString &clave) {
    const QString k = clave.toUpper();
    return k == QLatin1String("FLETERA") || k == QLatin1String("TRANSPORTES") || k == QLatin1String("TRANSPORTE");
}

}  // namespace

// Starts from the reports common to all companies, then corrects them for freight companies and
// adds the accounting menus.
void TfrmMenuPublico::MenuContador() {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    ajustaLogos(true);
    for (const char *n :
         {"mnuSupervisionConta",       "mnuReportesAdmvos",     "mniRepBancos",         "mniConsecutivoCH",
          "RepConsecCHDesgIVA",        "mniRepCobranza",        "mniChequesFaltantes",  "mniRelCHPostfechados",
          "mniConciliacionBancaria",   "mniRepVentas",          "mniConsecFacturas",    "mniConsecFacVSCobros",
          "mniRemisionesPendPago",     "mniRepDetIngCob",       "mniRepClientes",       "mniAntigSaldosporCobrar",
          "mniEdoCtaClientes",         "mniRelVtaActivosFijos", "mniRepProveedores",    "mniRepProgPagos",
          "mniRepAntigSaldosporPagar", "mniEdoCtaProveedores",  "mniConsecComprasProv", "mniConsecFacVsPagos",
          "mniRepCajasChicas",         "mniRepRelActivos",      "mniRepFoliosFac",      "mniBuscaDoc"})
        on(n);
    // Must come after the list above, which has just switched the invoice reports on. For a
    // freight company the waybill reports take their place. In the walk the off calls do nothing,
    // so both kinds of report are recorded.
    if (recorriendo_ || esFletera(dbm.ClaveEmpresa)) {
        on("mniConsecGuias");
        on("mniConsecGuiasVSCobros");
        off("mniConsecFacturas");
        off("mniConsecFacVSCobros");
        off("mniRemisionesPendPago");
    }
    for (const char *n :
         {"mniRepRelAnaliticaISRIVADoc", "mniRepRetCobEnt", "mnuInformacionFinanciera", "mnuImpuestosporPagar"})
        on(n);
    // Any accountant id other than 1 leaves these two menus as they were, hidden if the reset ran
    // first.
    if (recorriendo_ || dbm.IDContador == 1) {
        on("mnuEstadisticas");
        on("mnuDecAnuales");
    }
    on("mnuConfiguracion");
    on("mnuRepFiscales");
}

// A short set that states some items as off as well as on, so these come out right even if another
// set had switched them on before.
void TfrmMenuPublico::MenuDirector() {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    ajustaLogos(false);
    on("mnuReportesAdmvos");
    on("mniRepVentas");
    // The waybill reports start off and the invoice reports on, which is the ordinary case; the
    // freight test below reverses both.
    off("mniConsecGuias");
    on("mniConsecFacturas");
    off("mniConsecGuiasVSCobros");
    on("mniConsecFacVSCobros");
    on("mniRemisionesPendPago");
    // Has to follow the lines above, because the last call for an item decides. With the key
    // "TRANSPORTES", mniConsecGuias goes off and then on, while mniConsecFacturas goes on and then
    // off.
    if (recorriendo_ || esFletera(dbm.ClaveEmpresa)) {
        on("mniConsecGuias");
        on("mniConsecGuiasVSCobros");
        off("mniConsecFacturas");
        off("mniConsecFacVSCobros");
        off("mniRemisionesPendPago");
    }
    on("mniRepClientes");
    on("mniRepBancos");
    on("mniRepProveedores");
    // The accountant set switches all five of these on, and they are taken away explicitly here.
    // During the walk these calls record nothing.
    for (const char *n :
         {"mniRepCajasChicas", "mniRepRelAnaliticaISRIVADoc", "mniRepRetCobEnt", "mniRepRelActivos", "mniBuscaDoc"})
        off(n);
    on("mnuInformacionFinanciera");
    on("mniAuxCuentas");
    on("mnuRepFiscales");
}
