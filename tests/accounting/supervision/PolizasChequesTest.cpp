// The cheque entries of a bank account's month in the movement layout: one
// block per payment with its header and its own "SUMAS IGUALES", the marked
// payments alone, and the cases that find nothing (nothing marked, a bank
// account without ledger account, another month), each against its
// expected grid; every block balances.
#include "accounting/reportes/MarcoReporte.h"
#include "accounting/supervision/PolizaRejilla.h"
#include "accounting/supervision/PolizasCheques.h"
#include "platform/sheet/ModeloRejilla.h"
#include "tests/accounting/reportes/ReportesFixture.h"

#include <QFile>

namespace {

// Runs PolizasCheques::Llena over a few payments of April and May and compares the grid it fills
// with expected text files. SetUp writes a payment in two steps, its cheques row through cheque()
// and its ledger lines through pago(), joined by the cheque id. The test then sets the filters for
// each case on a new PolizasCheques, fills a new model and turns its rows into text with texto(),
// which must equal what esperado() reads.
class PolizasChequesMes : public qv::test::LibroMayor {
protected:
    void SetUp() override {
        LibroMayor::SetUp();
        // A skip in the base SetUp returns from that method alone, so without this check the
        // inserts would still run.
        if (IsSkipped()) return;
        // Must come before the cheques, since cheque() binds banco as their idbancocuenta.
        banco = cuenta(QStringLiteral("102.1"));
        const int a = cheque(QStringLiteral("Cheque"), 15, QDate(2024, 4, 10), 1000);
        const int b = cheque(QStringLiteral("Cheque"), 16, QDate(2024, 4, 12), 500);
        const int t = cheque(QStringLiteral("Transferencia"), 1, QDate(2024, 4, 15), 50);
        const int mayo = cheque(QStringLiteral("Cheque"), 17, QDate(2024, 5, 2), 70);
        pago(a, QDate(2024, 4, 10), {{"601.3", "Cargo", "1000"}, {"102.1", "Abono", "1000"}});
        // A payment to a major account itself and to a subaccount of another.
        pago(b, QDate(2024, 4, 12), {{"601.3", "Cargo", "300"}, {"103", "Cargo", "200"}, {"102.1", "Abono", "500"}});
        pago(t, QDate(2024, 4, 15), {{"601.3", "Cargo", "50"}, {"102.1", "Abono", "50"}});
        pago(mayo, QDate(2024, 5, 2), {{"601.3", "Cargo", "70"}, {"102.1", "Abono", "70"}});
        // The marked payment is the one with two charges, 300 and 200 against a credit of 500.
        marcado = b;
    }
    int cheque(const QString &tipo, int numero, const QDate &fecha, int total) {
        // Totals are stored in ten-thousandths, 500 as 5000000; widening to qint64 first keeps the
        // product from overflowing an int.
        exec(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                            "numchequecomp, ejercicio, mes, fecha, totalcheque, beneficiario, usuario) VALUES (1, 1, "
                            ":b, :t, :n, :nc, :y, :m, :f, :tot, 'Proveedor', 'Prueba')"),
             {{"b", banco},
              {"t", tipo},
              {"n", numero},
              {"nc", QString::number(numero)},
              {"y", fecha.year()},
              {"m", fecha.month()},
              {"f", fecha},
              {"tot", QVariant::fromValue(qint64(total) * 10000)}});
        return int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques"), {}));
    }
    // The payment's movements, the payment as source and reference.
    void pago(int idCheque, const QDate &dia, std::initializer_list<Linea> lineas) {
        // One number is taken for the whole payment, so its charges and its credit share a
        // movement.
        const int mov = f().SiguienteNumMovimiento();
        for (const auto &[numero, tipo, importe] : lineas)
            linea(mov, dia, numero, tipo, importe, QStringLiteral("Egresos"), idCheque, QStringLiteral("CH"), idCheque,
                  QStringLiteral("CH"));
    }
    // Leaves out rows 0 to 2, the head that the test adds empty. A grid with nothing from row 3 on
    // gives a lone line break, not an empty string.
    static QString texto(const ModeloRejilla &m) {
        QStringList r;
        for (int f = 3; f < m.rowCount(); ++f) {
            QStringList c;
            for (int k = 0; k < m.columnCount(); ++k) c << m.celda(k, f);
            r << c.join(QLatin1Char('|'));
        }
        return r.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    static QString esperado(const char *nombre) {
        QFile f(QStringLiteral(QV_SOURCE_DIR_DEFAULT "/tests/fixtures/supervision/") + QString::fromLatin1(nombre));
        // A missing file gives a text with its name, so the comparison fails and shows which file
        // was not found.
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(falta %1)").arg(QString::fromLatin1(nombre));
        return QString::fromUtf8(f.readAll());
    }
    int banco = 0, marcado = 0;
};

TEST_F(PolizasChequesMes, BlocksPerPaymentMatchTheirExpectedGrids) {
    struct Caso {
        const char *nombre;
        bool sinCuenta;
        const char *tipo;
        bool individual;
        bool conMarca;
        int mes;
        const char *archivo;
    } casos[] = {
        {"cheques del mes", false, "Cheque", false, false, 4, "cheques_abril.txt"},
        {"transferencias del mes", false, "Transferencia", false, false, 4, "cheques_transferencias_abril.txt"},
        {"seleccion individual", false, "Cheque", true, true, 4, "cheques_marcado.txt"},
        {"nada marcado", false, "Cheque", true, false, 4, "cheques_vacio.txt"},
        {"cuenta sin cuenta contable", true, "Cheque", false, false, 4, "cheques_vacio.txt"},
        {"mes sin pagos", false, "Cheque", false, false, 6, "cheques_vacio.txt"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ModeloRejilla m(PolizaRejilla::Columnas(PolizaRejilla::Movimientos));
        for (int i = 0; i < 3; ++i) m.agregaFila();
        m.agregaFila();  // a previous entry's row is replaced
        PolizasCheques p;
        p.IDEmpresa = 1;
        p.IDSucursal = 1;
        p.IDBancoCuenta = c.sinCuenta ? 0 : banco;
        p.Ejercicio = 2024;
        p.Mes = c.mes;
        p.TipoCheque = QString::fromLatin1(c.tipo);
        p.Individual = c.individual;
        // Otherwise Marcados stays as constructed, which with Individual set is the "nada marcado"
        // case.
        if (c.conMarca) p.Marcados = {marcado};
        p.Llena(business(), m);
        EXPECT_EQ(texto(m), esperado(c.archivo));
        // Every block balances to the cent.
        for (int f = 3; f < m.rowCount(); ++f)
            if (m.celda(PolizaRejilla::NOMBRE, f) == QLatin1String("SUMAS IGUALES")) {
                // Compares the formatted cells as text. A grid without blocks never gets here, so
                // the empty cases rest on the comparison above.
                EXPECT_EQ(m.celda(PolizaRejilla::CARGOS, f), m.celda(PolizaRejilla::ABONOS, f)) << f;
            }
    }
}

}  // namespace
