#include "tests/data/modules/ModulosFixture.h"
#include "tests/support/LibrosCuadran.h"

#include <functional>
#include <vector>

using qv::Currency;
using qv::db::Query;

namespace qv::test {
namespace {

qint64 pesosLecturas(qint64 pesos) {
    return Currency(int(pesos)).raw();
}

// The first row's column of a read, 0 when it gives no row.
qint64 primeraFila(Query &q, const char *columna) {
    q.open();
    const qint64 v = q.eof() ? 0 : q.field(QString::fromLatin1(columna)).asCurrency().raw();
    q.close();
    return v;
}

}  // namespace

// The exempt and taxed income collected (IngresosCobExe,
// IngresosCobGravPorc), the month's accumulated depreciation
// (DepContablesXMes) and what the cheques on the statement paid to a major
// account and to one account (ImporteEdoCta, ImporteEdoCtaporCta) each give
// the company and branch asked their own documents alone: the same
// documents for three company and branch pairs, each with its own amount,
// the cheques of all three paid to the same accounts.
TEST_F(ModulosDb, TaxReadsCountOnlyTheirCompanyAndBranch) {
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, facturas sin el saldo o el registro que les corresponde "
        "para lo que prueba");
    struct Par {
        int empresa, sucursal;
        qint64 importe;  // pesos
    };
    const std::vector<Par> pares = {{71, 1, 100}, {72, 1, 2000}, {71, 2, 30000}};

    // The accounts the cheques pay: a major account and its subaccount.
    const int mayor = 97001, cuenta = 97002;
    exec(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idcuentacontable, idempresa, idsucursal, "
                        "nivelcuenta, numcuentacontable, nomcuentacontable, nomcuentafijo, esctamayor, idctamayor, "
                        "naturaleza) VALUES (:m, 71, 1, 1, '9701', 'GASTOS DE PRUEBA', 'GASTOS DE PRUEBA', 1, 0, "
                        "'Deudora'), (:c, 71, 1, 2, '9701-1', 'PAPELERIA', 'PAPELERIA', 0, :m, 'Deudora')"),
         {{"m", mayor}, {"c", cuenta}});
    int k = 0;
    for (const Par &p : pares) {
        ++k;
        const qint64 gravado = pesosLecturas(p.importe), exento = pesosLecturas(p.importe / 2),
                     iva = gravado * 16 / 100, total = gravado + iva + exento;
        const QVariant e = p.empresa, s = p.sucursal;
        // A customer invoice with a line at 16 % and an exempt one, paid
        // whole in April.
        const int factura = 97100 + k;
        exec(QStringLiteral("INSERT INTO facturas (idfactura, idempresa, idsucursal, tipofactura, numfactura, "
                            "fechafactura, subtotal, iva, retiva, retisr, totalpagar, saldoapagar, idmoneda, "
                            "tipocambio) VALUES (:f, :e, :s, 'Cliente', :f, '2024-04-01', :sub, :iva, 0, 0, :t, 0, "
                            "0, 10000000000)"),
             {{"f", factura}, {"e", e}, {"s", s}, {"sub", gravado + exento}, {"iva", iva}, {"t", total}});
        exec(QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, subtotal, porcentajeiva, iva, retiva, "
                            "totalpagar, esexenta) VALUES (:f, :g, 160000, :iva, 0, :gt, 0), "
                            "(:f, :x, 0, 0, 0, :x, 1)"),
             {{"f", factura}, {"g", gravado}, {"iva", iva}, {"gt", gravado + iva}, {"x", exento}});
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, estadoregistropago) VALUES (:f, '2024-04-10', 'Abono', 'Transferencia', "
                            ":t, 'Activo')"),
             {{"f", factura}, {"t", total}});
        // The pair's own accumulated depreciation account with a movement
        // of April.
        const int depreciacion = 97200 + k;
        exec(QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idcuentacontable, idempresa, idsucursal, "
                            "nivelcuenta, numcuentacontable, nomcuentacontable, nomcuentafijo, esctamayor, "
                            "naturaleza) VALUES (:c, :e, :s, 1, '9702', 'DEP ACUM DE EQUIPO', 'DEP ACUM DE EQUIPO', "
                            "1, 'Acreedora')"),
             {{"c", depreciacion}, {"e", e}, {"s", s}});
        exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                            "importe, tipopoliza, fecha, ejercicio, mes) VALUES (:e, :n, 'Abono', :c, :i, 'Diario', "
                            "'2024-04-15', 2024, 4)"),
             {{"e", e}, {"n", 97300 + k}, {"c", depreciacion}, {"i", gravado}});
        // A cheque paying the subaccount, on the statement in April.
        const int cheque = 97400 + k;
        exec(QStringLiteral("INSERT INTO cheques (idcheque, idempresa, idsucursal, idbancocuenta, tipocheque, "
                            "numcheque, ejercicio, mes, fecha, totalcheque, posfechado) VALUES (:ch, :e, :s, 0, "
                            "'Cheque', :ch, 2024, 4, '2024-04-10', :i, 0)"),
             {{"ch", cheque}, {"e", e}, {"s", s}, {"i", gravado}});
        exec(QStringLiteral("INSERT INTO \"cheques detalles\" (idcheque, idcuentacontable, cantidadpagada) "
                            "VALUES (:ch, :c, :i)"),
             {{"ch", cheque}, {"c", cuenta}, {"i", gravado}});
        exec(QStringLiteral("INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, idcheque) "
                            "VALUES (1, '2024-04-12', :ch)"),
             {{"ch", cheque}});
    }

    struct Lectura {
        const char *nombre;
        std::function<qint64(int, int)> lee;
        qint64 (*esperado)(qint64 importe);  // of the pair's amount, in pesos
    };
    const auto conEmpresa = [](Query &q, int e, int s) -> Query & {
        q.close();
        q.bind(QStringLiteral("pIDEmpresa"), e).bind(QStringLiteral("pIDSucursal"), s);
        q.bind(QStringLiteral("pEjercicio"), 2024);
        return q;
    };
    const std::vector<Lectura> lecturas = {
        {"IngresosCobExe",
         [&](int e, int s) {
             return primeraFila(conEmpresa(conta->IngresosCobExe, e, s).bind(QStringLiteral("pMes"), 4), "importereal");
         },
         [](qint64 i) { return pesosLecturas(i / 2); }},
        {"IngresosCobGravPorc",
         [&](int e, int s) {
             return primeraFila(conEmpresa(conta->IngresosCobGravPorc, e, s)
                                    .bind(QStringLiteral("pMes"), 4)
                                    .bind(QStringLiteral("pPorcIVA"), Currency(16)),
                                "importereal");
         },
         [](qint64 i) { return pesosLecturas(i); }},
        {"DepContablesXMes",
         [&](int e, int s) {
             return primeraFila(conEmpresa(conta->DepContablesXMes, e, s).bind(QStringLiteral("pMes"), 4), "abono");
         },
         [](qint64 i) { return pesosLecturas(i); }},
        {"ImporteEdoCta",
         [&](int e, int s) {
             return primeraFila(conEmpresa(conta->ImporteEdoCta, e, s).bind(QStringLiteral("pIDCtaMayor"), mayor),
                                "subtotalch");
         },
         [](qint64 i) { return pesosLecturas(i); }},
        {"ImporteEdoCtaporCta",
         [&](int e, int s) {
             return primeraFila(conEmpresa(conta->ImporteEdoCtaporCta, e, s)
                                    .bind(QStringLiteral("pIDCuentaContable"), cuenta)
                                    .bind(QStringLiteral("pMes"), 4),
                                "subtotalch");
         },
         [](qint64 i) { return pesosLecturas(i); }},
    };
    for (const Lectura &l : lecturas) {
        SCOPED_TRACE(l.nombre);
        for (const Par &p : pares)
            EXPECT_EQ(l.lee(p.empresa, p.sucursal), l.esperado(p.importe)) << p.empresa << "/" << p.sucursal;
        // A pair with no documents reads nothing.
        EXPECT_EQ(l.lee(72, 2), 0);
    }
}

}  // namespace qv::test
