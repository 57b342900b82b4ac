#pragma once

// Collection reports on the demo firm: the demo bank account's deposit of
// June 2024 (number 6), invoices of the demo customer and their payments
// and vouchers written through the wrappers, and the windows opened from
// the registry with every box answered by a script.
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QTest>

namespace qv::test {

class Cobranza : public Facturas {
protected:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
        banco = int(uno("SELECT idcuentacontable FROM vista_bancos_cuentas WHERE cuentabancaria = '0123456789'"));
        cobFacturas = int(uno("SELECT idcobranza FROM cobranzas WHERE tipocobranza = 'Facturas'"));
        cobOtros = int(uno("SELECT idcobranza FROM cobranzas WHERE tipocobranza = 'Otros ingresos'"));
        ASSERT_GT(banco, 0);
        deposito = f().AltaDepositos(6, 1, 1, banco, 2024, 6);
        ASSERT_GT(deposito, 0) << f().MensajeError.toStdString();
    }
    void TearDown() override {
        if (ventana) delete ventana.data();
        menu.reset();
        dlg.reset();
        Facturas::TearDown();
    }

    // An invoice "T<numero>" of the demo customer, paid by credit unless told.
    int factura(qint64 numero, const char *total, const char *tipoPago = "CRÉDITO") {
        Tfunc::FacturaMaestro m = maestro(numero, "T", total);
        m.tipoPago = QString::fromUtf8(tipoPago);
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    Currency saldo(int idFactura) {
        return Currency::fromRaw(uno("SELECT saldoapagar FROM facturas WHERE idfactura = :f", {{"f", idFactura}}));
    }
    // A payment of the invoice's register on the day; with a voucher, the
    // voucher's payment.  The register row's id.
    int registro(int idFactura, const char *cantidad, const QDate &dia, int idFicha = 0) {
        Tfunc::FacturaRegistro r = pago(idFactura, cantidad, "0");
        r.saldoAnterior = saldo(idFactura);
        r.saldoNuevo = r.saldoaPagar = r.saldoAnterior - r.cantidadPagada;
        r.estadoRegistro = r.saldoNuevo.isZero() ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de pago");
        r.fechaRegistro = QDateTime(dia, QTime(12, 0));
        r.idFichaDeposito = idFicha;
        const int id = f().AltaFacturaRegistro(r);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // A voucher of the June deposit.
    int ficha(int numero, int dia, const char *total) {
        const int id = f().AltaFichas(deposito, 1, 1, numero, QDateTime(QDate(2024, 6, dia), QTime(10, 0)),
                                      money(total), qv::Rate(), QStringLiteral("prueba"), {}, {}, {});
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        EXPECT_GT(f().AltaDepositosDetalles(deposito, id), 0) << f().MensajeError.toStdString();
        return id;
    }
    // The voucher collects part of the invoice: its register row and its line.
    void cobra(int idFicha, int idFactura, const char *cantidad, int dia) {
        Tfunc::FichaDetalle d;
        d.idFicha = idFicha;
        d.idFactura = idFactura;
        d.idFacturaRegistro = registro(idFactura, cantidad, QDate(2024, 6, dia), idFicha);
        d.cantidadPagada = money(cantidad);
        d.formaPago = QStringLiteral("Transferencia");
        d.numCobro = 77;
        d.idCobranza = cobFacturas;
        ASSERT_GT(f().AltaFichasDetalles(d), 0) << f().MensajeError.toStdString();
    }
    // A line of other income, with no document.
    void otroIngreso(int idFicha, const char *cantidad) {
        Tfunc::FichaDetalle d;
        d.idFicha = idFicha;
        d.cantidadPagada = money(cantidad);
        d.formaPago = QStringLiteral("Efectivo");
        d.idCobranza = cobOtros;
        d.idCuentaContable = banco;
        ASSERT_GT(f().AltaFichasDetalles(d), 0) << f().MensajeError.toStdString();
    }

    // A grid's rows from `desde`, one line each: the cells joined with "|",
    // "N " before a bold row, the background of columns 0 and 9 after it.
    static QString texto(const ModeloRejilla &m, int desde = 0) {
        QString t;
        for (int r = desde; r < m.rowCount(); ++r) {
            QStringList celdas;
            for (int c = 0; c < m.columnCount(); ++c) celdas << m.celda(c, r);
            t += (m.esNegrita(r) ? QStringLiteral("N ") : QString()) + celdas.join(u'|');
            for (int c : {0, 9})
                if (c < m.columnCount() && m.fondo(c, r).isValid())
                    t += QStringLiteral(" [%1:%2]").arg(c).arg(m.fondo(c, r).name());
            t += u'\n';
        }
        return t;
    }
    // The expected text of a fixture file (tests/fixtures/tesoreria/cobranza).
    static QString fixture(const QString &nombre) {
        QFile f(QStringLiteral(QV_SOURCE_DIR_DEFAULT "/tests/fixtures/tesoreria/cobranza/") + nombre +
                QStringLiteral(".txt"));
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(falta el archivo ") + nombre + u')';
        return QString::fromUtf8(f.readAll());
    }

    template <class T>
    T *abre(const char *clase, const QVariantMap &modos = {}) {
        menu->show();
        ventana =
            qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu.get(), QStringLiteral("  -  X"), modos);
        QApplication::setActiveWindow(ventana);
        return static_cast<T *>(ventana.data());
    }
    void elige(QComboBox *c, const QString &t) {
        const int i = c->findText(t);
        ASSERT_GE(i, 0) << t.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void clic(QWidget *b) { QTest::mouseClick(b, Qt::LeftButton); }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<QWidget> ventana;
    int banco = 0, cobFacturas = 0, cobOtros = 0, deposito = 0;
};

inline const QString CuentaDemo = QStringLiteral("BANCO DEMOSTRACION - 0123456789");

}  // namespace qv::test
