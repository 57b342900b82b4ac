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
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "purchases/GuardaCompraAgencia.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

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

struct LineaAgencia {
    const char *dia;
    int proveedor;  // its number among the service suppliers
    const char *total;
};

// A purchase of customer 2 of lines without IVA, saved as the window saves
// it, in the month given of 2024; its id (0, with the failure told, when
// refused).
inline int folioAgencia(std::initializer_list<LineaAgencia> lineas, int mes = 6) {
    const auto id = [](const QString &sql, const QVariant &v = {}) {
        db::Query q(func->Conexion(), sql);
        if (v.isValid()) q.bind(QStringLiteral("n"), v);
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("id")).asInteger();
    };
    CompraAgencia c;
    c.ejercicio = 2024;
    c.mes = mes;
    c.idCliente = id(QStringLiteral("SELECT idcliente AS id FROM clientes WHERE idempresa = 1 AND numcliente = 2"));
    c.numCompra = GuardaCompraAgencia::FolioPropuesto();
    const int cero =
        func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")), QStringLiteral("0"));
    const int concepto = func->IDSubCuentaPorNombre(func->IDCuentaPorNomFijo(QStringLiteral("COSTOS DE VENTA")),
                                                    QStringLiteral("Libros y uniformes"));
    for (const LineaAgencia &l : lineas) {
        LineaCompraAgencia x;
        x.dia = QString::fromLatin1(l.dia);
        x.numProveedor = QString::number(l.proveedor);
        x.idProveedor = id(QStringLiteral("SELECT idproveedor AS id FROM proveedores WHERE idempresa = 1 AND "
                                          "tipoproveedor = 'Servicios' AND numproveedor = :n"),
                           l.proveedor);
        x.concepto = QStringLiteral("Libros y uniformes");
        x.idCuentaContable = concepto;
        x.tieneIVA = QStringLiteral("No");
        x.porcIVA = QStringLiteral("0");
        x.subtotal = x.total = qv::importeDeTexto(QString::fromLatin1(l.total));
        x.totalVacio = false;
        x.idSubcuentaIVA = cero;
        c.lineas << x;
    }
    GuardaCompraAgencia g;
    const QString m = GuardaCompraAgencia::Revisa(c);
    if (!m.isEmpty() || !g.Guarda(c)) {
        ADD_FAILURE() << m.toStdString() << g.Mensaje.toStdString();
        return 0;
    }
    return c.idCompra;
}

// A typo typed into a whole-number field, then `boton` clicked (Enter in the
// field when null): refused with its message alone, the cursor left there.
inline void rechazaErrata(qv::ui::ScriptedDialogs &dlg, QLineEdit *campo, const char *texto, QAbstractButton *boton,
                          const char *caso) {
    escribeComoUsuario(campo, QString::fromLatin1(texto));
    dlg.clear();
    if (boton)
        QTest::mouseClick(boton, Qt::LeftButton);
    else
        QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(dlg.texts(),
              QStringList{QStringLiteral("'%1' no es un valor entero válido").arg(QString::fromLatin1(texto))})
        << caso;
    EXPECT_EQ(QApplication::focusWidget(), campo) << caso;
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
    Ventana *abre(const char *clase, const char *titulo, const QVariantMap &modos = {}) {
        if (w) delete w.data();
        menu->show();
        w = static_cast<Ventana *>(qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(),
                                                                     QString::fromUtf8(titulo), modos));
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
