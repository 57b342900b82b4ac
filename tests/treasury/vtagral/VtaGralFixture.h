#pragma once

// The collection windows outside the deposit window on the demo firm: the
// deposit fixture's accounts and customer, invoices of August 2024 dated as
// each case needs, and the window opened from the registry with every box
// answered by a script.
#include "shell/VentanasRegistro.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/Teclado.h"
#include "tests/treasury/depositos/DepositosFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace qv::test {

class VtaGral : public Depositos {
protected:
    void SetUp() override {
        Depositos::SetUp();
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        menu->show();
    }
    void TearDown() override {
        if (ventana) delete ventana.data();
        menu.reset();
        dlg.reset();
        Depositos::TearDown();
    }
    template <class W>
    W *abre(const char *clase, const char *titulo) {
        ventana = qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QString::fromUtf8(titulo));
        QApplication::setActiveWindow(ventana);
        return static_cast<W *>(ventana.data());
    }
    // An invoice of customer 2 dated that day, in pesos unless said.
    int facturaDel(int numero, QDate fecha, Currency total, Currency iva = Currency(), bool enDolares = false,
                   const char *tc = "1") {
        const int id = factura(numero, enDolares, total, total, tc, iva);
        exec(QStringLiteral("UPDATE facturas SET fechafactura = :d WHERE idfactura = :f"),
             {{"d", fecha.startOfDay()}, {"f", id}});
        return id;
    }
    // Cargos less abonos of a movement (0 when it balances).
    Currency descuadre(int numMovimiento) {
        return Currency::fromRaw(uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN "
                                                    "importe ELSE -importe END), 0) FROM contabilidad WHERE "
                                                    "nummovimiento = :n"),
                                     {{"n", numMovimiento}}));
    }
    void escribe(QLineEdit *e, const QString &t) { escribeComoUsuario(e, t); }
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<QWidget> ventana;
};

}  // namespace qv::test
