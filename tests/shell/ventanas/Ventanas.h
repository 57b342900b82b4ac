#pragma once

// Opens every window of the program offscreen on the demo firm, one at a
// time: each module window the registry holds, opened as the menu opens it,
// and each dialog that is not a registered window (searches, registrations,
// the login and the company entry), built directly.
#include "accounting/cuentas/TfrmModCtaContables.h"
#include "accounting/cuentas/TfrmModCtasBase.h"
#include "accounting/polizas/TfrmAltaRFC.h"
#include "accounting/polizas/TfrmVerContabilidad.h"
#include "parties/TfrmBusquedaClientes.h"
#include "parties/TfrmBusquedaVendedores.h"
#include "parties/TfrmRepListadoClientesCP.h"
#include "platform/ui/Modal.h"
#include "sales/factura/TfrmAddendas.h"
#include "sales/factura/TfrmDetalleFacPemex.h"
#include "pickers/TfrmSelDocumento.h"
#include "sales/factura/TfrmSelNotarios.h"
#include "shell/TfrmEntradaDirecta.h"
#include "shell/TfrmEntradaEmpresas.h"
#include "shell/VentanasRegistro.h"
#include "shell/empresa/TfrmBusquedaSucursales.h"
#include "shell/menu/TfrmAltaReferenciasForma.h"
#include "shell/menu/TfrmRegistrarDocumento.h"
#include "shell/menu/TfrmRegistrarForma.h"
#include "tests/shell/ShellFixture.h"

#include <QLayout>
#include <QPointer>

#include <exception>
#include <functional>
#include <utility>

namespace qv::test {

class VentanasTest : public ShellTest {
protected:
    using Visita = std::function<void(const QString &clase, QWidget *ventana)>;

    // The mode fields the menu writes for the windows that need one to open
    // as a user first meets them (the 4.0 invoice, credit note and receipt,
    // the gas units of one kind).
    static QVariantMap modosDelMenu(const QString &clase) {
        if (clase == QLatin1String("TfrmAltaFacElecV33")) return {{"ModoConsulta", false}, {"VersionCFDI", "4.0"}};
        if (clase == QLatin1String("TfrmAltaNotaElecV33"))
            return {{"ModoConsulta", false}, {"TipoNota", "Crédito"}, {"VersionCFDI", "4.0"}};
        if (clase == QLatin1String("TfrmAltaFacPagosV33")) return {{"ModoConsulta", false}, {"VersionCFDI", "4.0"}};
        if (clase == QLatin1String("TfrmAltaCamiones") || clase == QLatin1String("TfrmAltaLiqCamiones") ||
            clase == QLatin1String("TfrmBusquedaCamiones"))
            return {{"TipoUnidad", "Carburación"}};
        return {};
    }

    // The dialogs that are not registered windows, each built over the menu.
    static const std::vector<std::pair<QString, std::function<QWidget *(QWidget *)>>> &dialogos() {
        static const std::vector<std::pair<QString, std::function<QWidget *(QWidget *)>>> tabla = {
            {"TfrmModCtaContables", [](QWidget *p) -> QWidget * { return new TfrmModCtaContables(p); }},
            {"TfrmModCtasBase", [](QWidget *p) -> QWidget * { return new TfrmModCtasBase(p); }},
            {"TfrmAltaRFC", [](QWidget *p) -> QWidget * { return new TfrmAltaRFC(p); }},
            {"TfrmVerContabilidad", [](QWidget *p) -> QWidget * { return new TfrmVerContabilidad(p); }},
            {"TfrmBusquedaClientes", [](QWidget *p) -> QWidget * { return new TfrmBusquedaClientes(p); }},
            {"TfrmBusquedaVendedores", [](QWidget *p) -> QWidget * { return new TfrmBusquedaVendedores(p); }},
            {"TfrmRepListadoClientesCP", [](QWidget *p) -> QWidget * { return new TfrmRepListadoClientesCP(p); }},
            {"TfrmAddendas", [](QWidget *p) -> QWidget * { return new TfrmAddendas(p); }},
            {"TfrmDetalleFacPemex", [](QWidget *p) -> QWidget * { return new TfrmDetalleFacPemex(p); }},
            {"TfrmSelDocumento", [](QWidget *p) -> QWidget * { return new TfrmSelDocumento(p); }},
            {"TfrmSelNotarios", [](QWidget *p) -> QWidget * { return new TfrmSelNotarios(p); }},
            {"TfrmEntradaDirecta", [](QWidget *p) -> QWidget * { return new TfrmEntradaDirecta(p); }},
            {"TfrmEntradaEmpresas", [](QWidget *p) -> QWidget * { return new TfrmEntradaEmpresas(p); }},
            {"TfrmBusquedaSucursales", [](QWidget *p) -> QWidget * { return new TfrmBusquedaSucursales(p); }},
            {"TfrmAltaReferenciasForma", [](QWidget *p) -> QWidget * { return new TfrmAltaReferenciasForma(p); }},
            {"TfrmRegistrarDocumento", [](QWidget *p) -> QWidget * { return new TfrmRegistrarDocumento(p); }},
            {"TfrmRegistrarForma", [](QWidget *p) -> QWidget * { return new TfrmRegistrarForma(p); }},
        };
        return tabla;
    }

    // Logs in to the demo firm and shows each window in turn to `visita`
    // (the login window and the menu too when `conDialogos`), then frees it.
    // Returns how many were shown; the classes that did not open are in
    // `noAbren`.
    // With `quien` and `soloClases` given: that user's login (on the firm it
    // lands on) and only those windows, without the dialogs.
    int recorre(const Visita &visita, bool conDialogos = true,
                const database::DemoData::DemoUser &quien = database::DemoData::Usuario,
                const QStringList &soloClases = {}) {
        if (conDialogos) visita(QStringLiteral("TfrmPassword"), frm.get());
        login(quien);
        const bool propia = QLatin1String(quien.name) == QLatin1String(database::DemoData::Usuario.name);
        if (!frmMenuPublico || (propia && !onFirm())) {
            ADD_FAILURE() << "no menu on the demo firm: " << dlg->texts().join(QLatin1Char('|')).toStdString();
            return 0;
        }
        // A window that opens a modal window as it shows meets a user who closes it.
        ui::ScopedModalDriver cierra([](QDialog &d) { d.reject(); });
        int vistas = 0;
        const auto muestra = [&](const QString &clase, QPointer<QWidget> w) {
            QCoreApplication::processEvents();
            if (!w) return;  // closed itself as it opened (a refusal already told)
            if (!w->isVisible()) w->show();
            QCoreApplication::processEvents();
            visita(clase, w);
            ++vistas;
            delete w;
            dlg->clear();
        };
        for (const QString &clase : shell::VentanasRegistro::clases()) {
            if (!soloClases.isEmpty() && !soloClases.contains(clase)) continue;
            SCOPED_TRACE(clase.toStdString());
            QPointer<QWidget> w;
            try {
                w = shell::VentanasRegistro::abre(clase, frmMenuPublico, QStringLiteral("  -  ") + clase,
                                                  modosDelMenu(clase));
            } catch (const std::exception &e) {
                noAbren << clase + QStringLiteral(": ") + QString::fromUtf8(e.what());
                continue;
            }
            if (!w)
                noAbren << clase;
            else
                muestra(clase, w);
        }
        if (!conDialogos) return vistas;
        for (const auto &[clase, crea] : dialogos()) {
            SCOPED_TRACE(clase.toStdString());
            muestra(clase, crea(frmMenuPublico));
        }
        frmMenuPublico->show();
        QCoreApplication::processEvents();
        visita(QStringLiteral("TfrmMenuPublico"), frmMenuPublico);
        return vistas + 2;
    }

    QStringList noAbren;
};

}  // namespace qv::test
