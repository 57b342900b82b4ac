// The check of a firm's books that runs when every test's installation is
// torn down: the demo's own books pass it, and each way of breaking them is
// told with the movement or the invoice named and its figures.
#include "platform/db/Query.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/support/TestDatabase.h"

#include <functional>
#include <vector>

namespace qv::test {
namespace {

class LibrosCuadran : public DatabaseTest {
protected:
    // The first column, named "n", of the first row; 0 when there is none.
    qint64 uno(const QString &sql) {
        db::Query q(firm(), sql);
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("n")).asInt64();
    }
    // A ledger line of company 1 on movement `mov`, amount in ten-thousandths.
    void linea(int mov, const char *tipo, qint64 cuenta, qint64 importe, qint64 idFactura = 0) {
        firm().execute(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                                      "idcuentacontable, importe, iddocumento, documento, fecha, ejercicio, mes) "
                                      "VALUES (1, %1, '%2', %3, %4, %5, '%6', '2024-06-10 09:00:00', 2024, 6)")
                           .arg(mov)
                           .arg(QString::fromLatin1(tipo))
                           .arg(cuenta)
                           .arg(importe)
                           .arg(idFactura)
                           .arg(idFactura ? QStringLiteral("Fac") : QString()));
    }
    // A customer invoice of 116.00 of the demo's first customer with an
    // account, with the balance given.
    qint64 factura(qint64 saldo) {
        firm().execute(QStringLiteral("INSERT INTO facturas (idempresa, idcliente, tipofactura, serie, numfactura, "
                                      "fechafactura, subtotal, iva, totalpagar, cantidadpagada, saldoapagar) "
                                      "VALUES (1, %1, 'Cliente', 'LC', 77, '2024-06-10 09:00:00', 1000000, 160000, "
                                      "1160000, 0, %2)")
                           .arg(cliente_)
                           .arg(saldo));
        return uno(QStringLiteral("SELECT MAX(idfactura) AS n FROM facturas WHERE serie = 'LC'"));
    }
    void SetUp() override {
        DatabaseTest::SetUp();
        if (IsSkipped()) return;
        cliente_ = uno(
            QStringLiteral("SELECT MIN(idcliente) AS n FROM clientes WHERE idempresa = 1 AND idcuentacontable > 0"));
        cuentaCliente_ =
            uno(QStringLiteral("SELECT idcuentacontable AS n FROM clientes WHERE idcliente = %1").arg(cliente_));
        otra_ = uno(QStringLiteral("SELECT MIN(idcuentacontable) AS n FROM \"catalogo cuentas contables\" "
                                   "WHERE idempresa = 1 AND idcuentacontable <> %1")
                        .arg(cuentaCliente_));
        ASSERT_GT(cuentaCliente_, 0);
        ASSERT_GT(otra_, 0);
    }
    qint64 cliente_ = 0, cuentaCliente_ = 0, otra_ = 0;
};

TEST_F(LibrosCuadran, LosLibrosDeLaDemostracionCuadran) {
    EXPECT_EQ(faltasDeLosLibros(firm()), QStringList());
}

TEST_F(LibrosCuadran, CadaDescuadreSeDiceConSuMovimientoOSuFactura) {
    librosRotosAProposito("descuadra los libros a propósito para ver cómo los dice la revisión");
    struct Caso {
        const char *nombre;
        std::function<void()> rompe;
        std::vector<const char *> dice;
    };
    const Caso casos[] = {
        // 100.00 charged, 99.99 credited.
        {"asiento que no cuadra",
         [this] {
             linea(990001, "Cargo", cuentaCliente_, 1000000);
             linea(990001, "Abono", otra_, 999900);
         },
         {"movimiento 990001", "cargos 100.00, abonos 99.99"}},
        // 10.005 on each side: balanced, but half a cent.
        {"más de dos decimales",
         [this] {
             linea(990002, "Cargo", cuentaCliente_, 100050);
             linea(990002, "Abono", otra_, 100050);
         },
         {"movimiento 990002", "cargos 10.0050, abonos 10.0050", "2 línea(s) con más de dos decimales"}},
        // An invoice of 116.00 whose entry charges the customer 100.00 (and
        // 16.00 elsewhere): balanced, but not the invoice's total.
        {"asiento que no es el total de su factura",
         [this] {
             const qint64 f = factura(1160000);
             linea(990003, "Cargo", cuentaCliente_, 1000000, f);
             linea(990003, "Cargo", otra_, 160000, f);
             linea(990003, "Abono", otra_, 1160000, f);
         },
         {"movimiento 990003", "la factura de cliente LC-77", "suma 116.00 y su asiento carga al cliente 100.00"}},
        // Nothing paid, yet a balance of 16.00 (116.00 - 100.00 of no register row).
        {"saldo que no es el de su registro",
         [this] { factura(160000); },
         {"la factura de cliente LC-77", "por 116.00 dice pagado 0.00 y saldo 16.00; su registro paga 0.00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.rompe();
        const QStringList faltas = faltasDeLosLibros(firm());
        ASSERT_EQ(faltas.size(), 1) << faltas.join(u'\n').toStdString();
        for (const char *d : c.dice)
            EXPECT_TRUE(faltas[0].contains(QString::fromUtf8(d))) << faltas[0].toStdString() << "\n  sin: " << d;
        firm().execute(QStringLiteral("DELETE FROM contabilidad WHERE nummovimiento >= 990001"));
        firm().execute(QStringLiteral("DELETE FROM facturas WHERE serie = 'LC'"));
        EXPECT_EQ(faltasDeLosLibros(firm()), QStringList());
    }
}

}  // namespace
}  // namespace qv::test
