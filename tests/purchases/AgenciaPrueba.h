#pragma once

// The demo firm as a travel agency for the purchase and payment windows:
// the company key "AGENCIA VIAJES", the agency's purchases account
// ("COMPRAS BOLETOS", which the postings move) and three service suppliers
// in pesos (the demo's number 2 and two copies of it, numbers 3 and 4); the
// window opened through the registry from a shown menu, as the menu opens it.
#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "data/TstpAgcia.h"
#include "platform/db/Connection.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QPointer>

#include <memory>

namespace qv::test {

inline void cuentaComprasBoletos(db::Connection &c) {
    c.execute(QStringLiteral(
        "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, posicion, "
        "numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, idantecesor, idctamayor, "
        "idctatitulo, esctamayor, esctatitulo, usuario) VALUES (1, 1, 1, 90, 590, '590', 'COMPRAS BOLETOS', "
        "'COMPRAS BOLETOS', 'Deudora', 'Resultados', 0, 0, 0, 1, 0, 'ADMIN')"));
}

inline void preparaAgencia(db::Connection &c) {
    cuentaComprasBoletos(c);
    for (const auto &[num, nombre] : {std::pair{3, "AEROLINEAS DEL NORTE"}, std::pair{4, "HOTELES DEL GOLFO"}})
        c.execute(
            QStringLiteral("INSERT INTO proveedores (idempresa, idsucursal, numproveedor, idmoneda, nomproveedor, "
                           "rfc, tipopersona, tipoproveedor, idrfc, idcuentacontable, estadoregistro, usuario) "
                           "SELECT idempresa, idsucursal, %1, idmoneda, '%2', rfc, tipopersona, tipoproveedor, "
                           "idrfc, idcuentacontable, estadoregistro, usuario FROM proveedores WHERE "
                           "idempresa = 1 AND numproveedor = 2 AND tipoproveedor = 'Servicios'")
                .arg(num)
                .arg(QString::fromLatin1(nombre)));
}

template <class Ventana>
class VentanaAgenciaDb : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        agcia_ = std::make_unique<TstpAgcia>();
        stpAgcia = agcia_.get();
        dbm().RazonSocial = QStringLiteral("Viajes Demo");
        dbm().ClaveEmpresa = QStringLiteral("AGENCIA VIAJES");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        preparaAgencia(business());
        menu = std::make_unique<QWidget>();
    }
    void TearDown() override {
        if (w) delete w.data();
        menu.reset();
        dlg.reset();
        stpAgcia = nullptr;
        agcia_.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    // The window opened through the registry from the shown menu, active.
    Ventana *abre(const char *clase, const char *titulo) {
        if (w) delete w.data();
        menu->show();
        w = static_cast<Ventana *>(
            qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QString::fromUtf8(titulo)));
        if (w) QApplication::setActiveWindow(w);
        return w;
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<TstpAgcia> agcia_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<Ventana> w;
};

}  // namespace qv::test
