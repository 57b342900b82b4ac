// Subaccounts and the chart's links: registration under a major account, an
// entity's subaccount, the SAT grouping link, the base chart's changes and
// filters, the deletion refusals, the IEPS share of a payment and the
// chart lookups by number and name.
#include "data/SubcuentasPorNomFijo.h"
#include "data/Tstp.h"
#include "platform/db/Transaction.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/FilasContables.h"
#include "tests/support/LibrosCuadran.h"

#include <functional>

using qv::Currency;
using qv::Rate;

namespace {

class Subcuentas : public qv::test::TfuncDb {
protected:
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    int mayor(const char *fijo) { return f().IDCuentaPorNomFijo(QString::fromUtf8(fijo)); }
    int sat(const char *codigo) {
        return int(uno(QStringLiteral("SELECT idcuentasat FROM conta_general.\"catalogo cuentas sat\" "
                                      "WHERE codigoagrupador = :c"),
                       {{"c", QString::fromLatin1(codigo)}}));
    }
    int proveedor(const QString &nombre) {
        return int(uno(QStringLiteral("INSERT INTO proveedores (idempresa, numproveedor, idmoneda, nomproveedor, "
                                      "tipoproveedor) VALUES (1, 990, 1, :n, 'Bienes') RETURNING idproveedor"),
                       {{"n", nombre}}));
    }
    int factura(const char *tipo, Currency ieps, Currency total, int empresa = 1) {
        return int(uno(QStringLiteral("INSERT INTO facturas (idempresa, tipofactura, ieps, totalpagar, fechafactura) "
                                      "VALUES (:e, :t, :i, :tot, '2024-06-01 00:00:00') RETURNING idfactura"),
                       {{"e", empresa},
                        {"t", QString::fromLatin1(tipo)},
                        {"i", qint64(ieps.raw())},
                        {"tot", qint64(total.raw())}}));
    }
};

const QString HuboErrores =
    QStringLiteral("Hubo errores en el registro de la cuenta, favor de consultar a su administrador de sistemas. ");

TEST_F(Subcuentas, AltaSubCtasNumbersInheritsAndRefuses) {
    const int iva = mayor("IVA POR RECUPERAR");
    ASSERT_GT(iva, 0);
    // Numbered after the last subaccount, under the major account's number,
    // with its SAT grouping and nature.
    const int nueva = f().AltaSubCtas(iva, 0, QStringLiteral("  Tasa especial "), true, false, false, false);
    ASSERT_GT(nueva, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().MensajeError, HuboErrores);
    EXPECT_EQ(texto(QStringLiteral(
                        "SELECT numcuentacontable FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
                    {{"c", nueva}}),
              QStringLiteral("112.5"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nomcuentacontable FROM vista_cuentas_contables WHERE idcuentacontable = :c"),
                    {{"c", nueva}}),
              QStringLiteral("Tasa especial"));
    EXPECT_EQ(uno(QStringLiteral("SELECT idctamayor FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
                  {{"c", nueva}}),
              iva);
    EXPECT_EQ(texto(QStringLiteral("SELECT codigoagrupadorsat FROM \"catalogo cuentas contables\" "
                                   "WHERE idcuentacontable = :c"),
                    {{"c", nueva}}),
              texto(QStringLiteral("SELECT codigoagrupadorsat FROM \"catalogo cuentas contables\" "
                                   "WHERE idcuentacontable = :c"),
                    {{"c", iva}}));
    EXPECT_TRUE(f().CuentaEsExenta(nueva));
    EXPECT_EQ(f().IDSubCuentaPorNomFijo(iva, QStringLiteral("Tasa especial")), nueva);
    EXPECT_GT(uno(QStringLiteral("SELECT idcuentacontableregistro FROM \"catalogo cuentas contables\" "
                                 "WHERE idcuentacontable = :c"),
                  {{"c", nueva}}),
              0);

    struct Caso {
        const char *nombre;
        int antecesor, numero;
        const char *cuenta;
        int codigo;
        const char *mensaje;
    };
    const int titulo =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                               "WHERE esctatitulo = 1 AND idempresa = 1 ORDER BY idcuentacontable LIMIT 1")));
    const Caso casos[] = {
        {"sin nombre", iva, 0, "  ", -101, "Se debe indicar el nombre de la cuenta. "},
        {"sin antecesora", 0, 0, "Otra", -100, "Se debe indicar la cuenta antecesora. "},
        {"antecesora inexistente", 999999, 0, "Otra", -100, "Se debe indicar la cuenta antecesora. "},
        {"bajo un título", titulo, 0, "Otra", -65, "Una cuenta de titulo no puede ser cuenta de mayor también. "},
        {"nombre repetido", iva, 0, "Tasa especial", -51,
         "Ya existe una subcuenta con ese número o nombre en esa cuenta de mayor. "},
        {"número repetido", iva, 1, "Otra", -51,
         "Ya existe una subcuenta con ese número o nombre en esa cuenta de mayor. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(f().AltaSubCtas(c.antecesor, c.numero, QString::fromUtf8(c.cuenta), false, false, false, false),
                  c.codigo);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
    }
}

TEST_F(Subcuentas, EntitySubaccountIsFoundOrAddedOnce) {
    const int prov = proveedor(QStringLiteral("Garantías del Norte"));
    ASSERT_GT(prov, 0);
    const QString mayorFijo = QStringLiteral("DEPOSITOS EN GARANTIA ACTIVO");
    const int id = f().IDEntidadCtaMayor(prov, QStringLiteral("PROVEEDOR"), mayorFijo, 0);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().IDSubCuentaPorNomFijo(mayor("DEPOSITOS EN GARANTIA ACTIVO"), QStringLiteral("Garantías del Norte")),
              id);
    EXPECT_EQ(f().IDEntidadCtaMayor(prov, QStringLiteral("PROVEEDOR"), mayorFijo, 0), id);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT COUNT(*) FROM \"cuentas contables entidades\" WHERE identidad = :p"), {{"p", prov}}),
        1);

    EXPECT_EQ(f().IDEntidadCtaMayor(prov, QStringLiteral("PROVEEDOR"), QStringLiteral("NO EXISTE"), 0), -100);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se localizó la cuenta de mayor seleccionada. "));
    EXPECT_EQ(f().IDEntidadCtaMayor(987654, QStringLiteral("PROVEEDOR"), mayorFijo, 0), -101);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No hay un nombre indicado para la subcuenta. "));
}

TEST_F(Subcuentas, SatLinkCodeTable) {
    const int bancos = mayor("BANCOS");
    const int subBanco = f().IDSubCuentaPorPosicion(bancos, 1);
    const int capital = mayor("CAPITAL SOCIAL");
    const int ventas = mayor("VENTAS");
    const int edificios = mayor("EDIFICIOS");
    ASSERT_GT(subBanco, 0);
    struct Caso {
        const char *nombre;
        int cuenta, sat, codigo;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"cuenta inexistente", 999999, sat("102.01"), -45, "No se encontró la cuenta en el catalogo de cuentas. "},
        {"cuenta SAT inexistente", subBanco, 999999, -47,
         "No se encontró la cuenta en el catalogo de cuentas del SAT. "},
        {"subcuenta con código de primer nivel", subBanco, sat("102"), -50,
         "Las cuentas deben tener el mismo tipo de cuenta ya sea de mayor o subcuenta. "},
        {"circulante con código de largo plazo", bancos, sat("151"), -51,
         "Las cuentas de Activo Circulante debe tener el titulo de Activos Circulantes en las cuentas sat. "},
        {"fijo con código de corto plazo", edificios, sat("102"), -52,
         "Las cuentas de Activo Fijo o Diferido debe tener el titulo de Activos No Circulantes en las cuentas sat. "},
        {"capital con código de activo", capital, sat("102"), -55,
         "Las cuentas de Capital Contable debe tener el titulo de Capital en las cuentas sat. "},
        {"resultados con código de activo", ventas, sat("102"), -56,
         "Las cuentas de Resultados debe tener el titulo ya sea de Ingresos, Costos o Gastos en las cuentas sat. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_GT(c.cuenta, 0);
        ASSERT_NE(c.sat, 0);
        EXPECT_EQ(f().AltaRelCuentasSAT(c.cuenta, c.sat), c.codigo);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
    }
    // Accepted: the grouping code, name and title are copied; no text left.
    ASSERT_GT(f().AltaRelCuentasSAT(subBanco, sat("102.01")), 0);
    EXPECT_EQ(f().MensajeError, QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT codigoagrupadorsat FROM \"catalogo cuentas contables\" "
                                   "WHERE idcuentacontable = :c"),
                    {{"c", subBanco}}),
              QStringLiteral("102.01"));
    EXPECT_EQ(texto(QStringLiteral("SELECT titulosat FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c"),
                    {{"c", subBanco}}),
              QStringLiteral("Activo"));
}

TEST_F(Subcuentas, BaseChartChangesAndFilters) {
    const int base =
        int(uno(QStringLiteral("SELECT idcuentacontable FROM conta_general.\"catalogo muestra\" "
                               "WHERE nomcuentafijo = 'BANCOS' AND esctamayor = 1")));
    ASSERT_GT(base, 0);
    ASSERT_EQ(f().ModCuentasBase(base, QStringLiteral("nombre"), QStringLiteral("BANCOS NACIONALES"), 0, {}, {}, 0), 1);
    EXPECT_EQ(texto(QStringLiteral("SELECT nomcuentacontable FROM conta_general.\"catalogo muestra\" "
                                   "WHERE idcuentacontable = :c"),
                    {{"c", base}}),
              QStringLiteral("BANCOS NACIONALES"));
    EXPECT_EQ(f().ModCuentasBase(base, QStringLiteral("nombre"), QStringLiteral("CLIENTES"), 0, {}, {}, 0), -71);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya existe una cuenta de mayor con ese nombre. "));
    EXPECT_EQ(f().ModCuentasBase(base, QStringLiteral("esexenta"), {}, 0, {}, {}, 0), -68);
    EXPECT_EQ(f().ModCuentasBase(999999, QStringLiteral("nombre"), QStringLiteral("x"), 0, {}, {}, 0), -69);

    // Filter 14 is the banks' list.
    EXPECT_EQ(f().ModFiltroCuentasMuestra(base, 14, true), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT filtrobancos FROM conta_general.\"cuentas muestra filtro\" "
                                 "WHERE idcuentacontable = :c"),
                  {{"c", base}}),
              1);
    EXPECT_EQ(f().ModFiltroCuentasMuestra(base, 14, false), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT filtrobancos FROM conta_general.\"cuentas muestra filtro\" "
                                 "WHERE idcuentacontable = :c"),
                  {{"c", base}}),
              0);
}

TEST_F(Subcuentas, DeletionRefusesModuleAccounts) {
    struct Caso {
        const char *mayor;
        int codigo;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"ACREEDORES DIVERSOS", -823, "No se puede eliminar la cuenta, es una cuenta de Acreedores diversos. "},
        {"DOCUMENTOS POR COBRAR", -826, "No se puede eliminar la cuenta, es una cuenta de Documentos por cobrar. "},
        {"DOCUMENTOS POR PAGAR", -827, "No se puede eliminar la cuenta, es una cuenta de Documentos por pagar. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mayor);
        const int sub =
            f().AltaSubCtas(mayor(c.mayor), 0, QStringLiteral("Persona de prueba"), false, false, false, false);
        ASSERT_GT(sub, 0) << f().MensajeError.toStdString();
        EXPECT_EQ(f().EliminarCuentasContables(sub), c.codigo);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
    }
    const int ventas = f().AltaSubCtas(mayor("VENTAS"), 0, QStringLiteral("Cursos"), false, false, false, false);
    ASSERT_GT(ventas, 0);
    const int libre = f().AltaSubCtas(mayor("VENTAS"), 0, QStringLiteral("Talleres"), false, false, false, false);
    uno(QStringLiteral("INSERT INTO \"productos cuentas\" (idproducto, idcuentacontable) VALUES (1, :c) "
                       "RETURNING idproductocuenta"),
        {{"c", ventas}});
    EXPECT_EQ(f().EliminarCuentasContables(ventas), -828);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se puede eliminar la cuenta, está relacionada a un producto. "));
    EXPECT_GT(f().EliminarCuentasContables(libre), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"cuentas contables filtro\" WHERE idcuentacontable = :c"),
                  {{"c", libre}}),
              0);
}

TEST_F(Subcuentas, IepsShareOfAPayment) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde, una de IEPS de cuatro decimales, "
        "para lo que prueba");
    const QDateTime fecha(QDate(2024, 6, 10), QTime(9, 0));
    auto ieps = [&](int factura, int mov, Currency pagado, Currency total, Rate tipoCambio = Rate()) {
        return f().GuardarContaIEPS(factura, mov, pagado, total, 7, QStringLiteral("CH"), QStringLiteral("CH"), 1,
                                    fecha, 2024, 6, 0, QStringLiteral("IEPS"), Currency(), false, tipoCambio);
    };
    const int cte = factura("Cliente", Currency::fromString(QStringLiteral("80.0000")),
                            Currency::fromString(QStringLiteral("1160.0000")));
    const int prov = factura("Proveedor", Currency::fromString(QStringLiteral("33.3333")),
                             Currency::fromString(QStringLiteral("1000.0000")));
    const int rara = factura("Otra", Currency(10), Currency(100));
    const int otraEmpresa = factura("Cliente", Currency(10), Currency(100), 77);

    struct Caso {
        const char *nombre;
        int factura, codigo;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"sin factura", 999999, -1001, "No se encontró la factura seleccionada. "},
        {"tipo inválido", rara, -1003, "No se es un tipo de factura válido. "},
        {"empresa sin cuentas de IEPS", otraEmpresa, -1004, "No se localizó la primer cuenta de IEPS. "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ieps(c.factura, 900, Currency(50), Currency(100)), c.codigo);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = 900")), 0);
    // The same company without IEPS accounts settles an invoice without IEPS:
    // nothing to move, nothing asked for.
    const int sinIEPS = factura("Cliente", Currency(), Currency(100), 77);
    EXPECT_GT(ieps(sinIEPS, 900, Currency(50), Currency(100)), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = 900")), 0);

    // Half the sale collected: half its IEPS leaves the pending account.
    ASSERT_GT(ieps(cte, 901, Currency(580), Currency(1160)), 0) << f().MensajeError.toStdString();
    EXPECT_EQ(f().MensajeError, QString());
    const int pendiente = f().IDSubCuentaPorNomFijo(mayor("IEPS POR COBRAR"), QStringLiteral("IEPS"));
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE nummovimiento = 901 "
                                 "AND tipomovimiento = 'Cargo' AND idcuentacontable = :c"),
                  {{"c", pendiente}}),
              Currency(40).raw());
    Currency diferencia;
    EXPECT_TRUE(f().ValidaCargosAbonos(901, diferencia, Currency(), Currency(), Currency()));

    // A third of a purchase paid: 33.3333 × 333.3333 ÷ 1,000 = 11.111098...
    // rounds once to cents, 11.11 (it was kept to four decimals, 11.1111, a
    // fraction of a cent in the books).
    ASSERT_GT(ieps(prov, 902, Currency::fromString(QStringLiteral("333.3333")), Currency(1000)), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE nummovimiento = 902 "
                                 "AND tipomovimiento = 'Abono'")),
              Currency::fromString(QStringLiteral("11.11")).raw());
    EXPECT_TRUE(f().ValidaCargosAbonos(902, diferencia, Currency(), Currency(), Currency()));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE nummovimiento = 902 AND documento = 'Fac' "
                                 "AND iddocumento = :f AND documentoref = 'CH' AND iddocumentoref = 7"),
                  {{"f", prov}}),
              2);

    // A dollar sale (its IEPS in dollars) half collected: the share in
    // pesos at the invoice's rate, 40.00 × 18.5 = 740.00.
    ASSERT_GT(ieps(cte, 903, Currency(580), Currency(1160), Rate::fromString(QStringLiteral("18.5"))), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(importe) FROM contabilidad WHERE nummovimiento = 903 "
                                 "AND tipomovimiento = 'Cargo' AND idcuentacontable = :c"),
                  {{"c", pendiente}}),
              Currency(740).raw());
    EXPECT_TRUE(f().ValidaCargosAbonos(903, diferencia, Currency(), Currency(), Currency()));

    // The half collected again inside a block of a unit (a savepoint, as an
    // import's block posts it): the same lines as on its own.
    {
        qv::db::Transaction op(business());
        qv::db::Transaction bloque(business());
        ASSERT_TRUE(business().insideSavepoint());
        ASSERT_GT(ieps(cte, 904, Currency(580), Currency(1160)), 0) << f().MensajeError.toStdString();
        bloque.commit();
        op.commit();
    }
    const QStringList suelta = qv::test::filasDelMovimiento(business(), 901);
    EXPECT_EQ(suelta.size(), 2);
    EXPECT_EQ(qv::test::filasDelMovimiento(business(), 904), suelta);
}

TEST_F(Subcuentas, LookupsByNumberNameAndFilters) {
    const int bancos = mayor("BANCOS");
    EXPECT_EQ(f().IDCuentaPorNumNom(QStringLiteral("102"), QStringLiteral("BANCOS"), 1), bancos);
    EXPECT_EQ(f().IDCuentaPorNumNom(QStringLiteral("102"), QStringLiteral("BANCOS"), 2), 0);
    const int titulo = int(uno(QStringLiteral("SELECT idantecesor FROM \"catalogo cuentas contables\" "
                                              "WHERE idcuentacontable = :c"),
                               {{"c", bancos}}));
    EXPECT_EQ(f().IDCuentaPorNumNomAntecesor(QStringLiteral("102"), QStringLiteral("BANCOS"), 1, titulo), bancos);
    EXPECT_EQ(f().IDCuentaPorNumNomAntecesor(QStringLiteral("102"), QStringLiteral("BANCOS"), 1, titulo + 1000), 0);
    const int muestra = f().IDCuentaMuestraPorNumNom(QStringLiteral("102"), QStringLiteral("BANCOS"), 1);
    EXPECT_GT(muestra, 0);
    EXPECT_EQ(f().IDCuentaMuestraPorNomAntecesor(
                  QStringLiteral("BANCOS"),
                  int(uno(QStringLiteral("SELECT idantecesor FROM conta_general.\"catalogo muestra\" "
                                         "WHERE idcuentacontable = :c"),
                          {{"c", muestra}}))),
              muestra);

    Tfunc::FiltrosCuenta filtros;
    filtros.bancos = true;
    EXPECT_EQ(f().FiltrosCuentaPorID(999999, filtros), 1);
    EXPECT_FALSE(filtros.bancos);
    const int sub = f().AltaSubCtas(bancos, 0, QStringLiteral("BANCO DOS"), false, false, false, false);
    ASSERT_GT(sub, 0);
    EXPECT_EQ(f().ModFiltroCuentas(sub, 0, QStringLiteral("filtrobancos"), true), 1);
    EXPECT_EQ(f().ModFiltroCuentas(sub, 0, QStringLiteral("filtroactivos"), true), 1);
    EXPECT_EQ(f().FiltrosCuentaPorID(sub, filtros), 1);
    EXPECT_TRUE(filtros.bancos);
    EXPECT_TRUE(filtros.activos);
    EXPECT_FALSE(filtros.facturacion);

    EXPECT_GE(f().CuentaTiposCliente(), 0);
}

// The first sundry debtor by name that still owes: three debtors seeded with
// names that sort before the demo's, the first of them owing nothing and the
// third of another company.
TEST_F(Subcuentas, FirstDebtorWithABalanceByName) {
    const int deudores = mayor("DEUDORES VARIOS");
    ASSERT_GT(deudores, 0);
    const struct {
        const char *nombre;
        int empresa;
        qint64 total;
    } casos[] = {{"0001 SIN SALDO", 1, 0}, {"0002 CON SALDO", 1, 2500000}, {"0000 OTRA EMPRESA", 2, 1000000}};
    QList<int> cuentas;
    int numero = 990;
    for (const auto &c : casos) {
        const int cuenta = f().AltaSubCtas(deudores, 0, QString::fromLatin1(c.nombre), false, false, false, false);
        ASSERT_GT(cuenta, 0) << f().MensajeError.toStdString();
        cuentas << cuenta;
        uno(QStringLiteral("INSERT INTO \"deudores diversos\" (idempresa, idsucursal, idcuentacontable, numdocumento, "
                           "ejercicio, mes, fecha, totalpagar) VALUES (:e, 1, :c, :n, 2024, 3, '2024-03-01', :t) "
                           "RETURNING iddeudordiverso"),
            {{"e", c.empresa}, {"c", cuenta}, {"n", ++numero}, {"t", QVariant::fromValue(c.total)}});
    }
    EXPECT_EQ(f().PrimerCuentaDeudorConSaldo(), cuentas[1]);
}

TEST_F(Subcuentas, PaymentLinesTakeTheVoucher) {
    qv::test::librosRotosAProposito("escribe a mano líneas contables sin su contrapartida para lo que prueba");
    const int cuenta = mayor("BANCOS");
    for (const char *tipo : {"Cargo", "Abono"})
        uno(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                           "importe, iddocumento, documento, iddocumentoref, documentoref, fecha, ejercicio, mes) "
                           "VALUES (1, 950, :t, :c, 10000, 44, 'CH', 44, 'CH', '2024-06-01 00:00:00', 2024, 6) "
                           "RETURNING idcontabilidad"),
            {{"t", QString::fromLatin1(tipo)}, {"c", cuenta}});
    uno(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                       "importe, iddocumento, documento, iddocumentoref, documentoref, fecha, ejercicio, mes) "
                       "VALUES (1, 950, 'Cargo', :c, 10000, 9, 'Fac', 44, 'CH', '2024-06-01 00:00:00', 2024, 6) "
                       "RETURNING idcontabilidad"),
        {{"c", cuenta}});
    EXPECT_TRUE(f().ActualizaRefFichaCheque(44, 71));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM contabilidad WHERE documentoref2 = 'Ficha' "
                                 "AND iddocumentoref2 = 71")),
              2);
}

// Several subaccounts by fixed name in one statement find, each, what the
// lookup of that one alone finds: the lowest id of its name under its major
// account, 0 for a name the chart lacks; the commissions take the first of
// their places that holds one, as their own lookup does.

TEST_F(Subcuentas, SeveralFixedNameLookupsInOneStatementFindWhatEachAloneFinds) {
    const auto subcuentaFija = [&](const char *mayorFijo, const char *nombre, const char *fijo) {
        const int id = f().AltaSubCtas(mayor(mayorFijo), 0, QString::fromUtf8(nombre), false, false, false, false);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        qv::db::Query q(business(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :f "
                                                   "WHERE idcuentacontable = :c"));
        q.bind(QStringLiteral("f"), QString::fromUtf8(fijo)).bind(QStringLiteral("c"), id);
        q.exec();
        return id;
    };
    using Lugares = std::vector<std::pair<QString, QString>>;
    const auto solas = [&](const Lugares &lugares) {
        std::vector<int> r;
        for (const auto &[n, m] : lugares) r.push_back(f().IDSubCuentaPorNomFijoMayor(n, m));
        return r;
    };
    const auto &comisiones = qv::data::lugaresComisionesBancarias();
    Lugares lugares = {{QStringLiteral("Intereses Bancarios"), QStringLiteral("GASTOS FINANCIEROS")},
                       {QStringLiteral("16"), QStringLiteral("IVA POR RECUPERAR")},
                       {QStringLiteral("No existe"), QStringLiteral("GASTOS FINANCIEROS")},
                       {QStringLiteral("16"), QStringLiteral("GASTOS FINANCIEROS")}};
    lugares.insert(lugares.end(), comisiones.begin(), comisiones.end());
    // A second subaccount of a name already held: the first one still answers.
    const int primera = subcuentaFija("GASTOS FINANCIEROS", "Intereses del banco", "Intereses Bancarios");
    subcuentaFija("GASTOS FINANCIEROS", "Intereses del banco 2", "Intereses Bancarios");
    std::vector<int> juntas = qv::data::subcuentasPorNomFijoMayor(lugares);
    EXPECT_EQ(juntas, solas(lugares));
    EXPECT_GT(juntas[0], 0);
    EXPECT_LE(juntas[0], primera);
    EXPECT_EQ(juntas[2], 0);
    EXPECT_EQ(juntas[3], 0);
    EXPECT_EQ(qv::data::primeraEncontrada(juntas, 4, comisiones.size()), f().IDSubCuentaComisionesBancarias());
    // The commissions under the administrative expenses come before the
    // financial ones, once the chart has them there.
    const int administrativa = subcuentaFija("GASTOS ADMINISTRATIVOS", "Comisiones del banco", "Comisiones bancarias");
    juntas = qv::data::subcuentasPorNomFijoMayor(lugares);
    EXPECT_EQ(juntas, solas(lugares));
    EXPECT_EQ(qv::data::primeraEncontrada(juntas, 4, comisiones.size()), administrativa);
    EXPECT_EQ(f().IDSubCuentaComisionesBancarias(), administrativa);
    EXPECT_EQ(qv::data::subcuentasPorNomFijoMayor({}), std::vector<int>{});
}

}  // namespace
