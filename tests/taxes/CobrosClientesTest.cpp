// The customer collections the yearly tax reads take straight from the
// tables give, row by row, what the collections view gives: the date a row
// counts on, the amounts of its invoice split taxed and exempt, its rate to
// pesos by the payment and by the invoice; and the IETU's collected income,
// advances and returns of both bases are the view's monthly sums.  The
// firm's year has a collection in parts, cancelled and returned rows, a
// cancelled invoice, an invoice without lines, lines at several rates and
// exempt, dollar invoices deposited in pesos and in dollars, credit notes
// and advances, rows typed in other letters, rows across the year's ends, a
// slip with a statement line before the year, and other companies, branches
// and suppliers.
#include "database/procedures/CalculoIETU.h"
#include "database/procedures/ConsultasImpuestos.h"
#include "database/procedures/IVAFlujo.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/taxes/IVAFixture.h"

#include <QStringList>

#include <map>

namespace cobros_clientes {

using qv::db::Query;
namespace consultas = qv::procedures::consultas;
namespace ivaflujo = qv::procedures::ivaflujo;

class CobrosClientes : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        // Three rates and an exempt line, collected in three parts, one of
        // them on the statement of the next year.
        const int partes = facturaIVA("Cliente", 0, QDate(2025, 1, 8), {{10000, 16}, {5000, 0}, {2000, -1}, {700, 8}});
        cobro(partes, 6000, QDate(2025, 1, 20), QDate(2025, 2, 3));
        cobro(partes, 6000, QDate(2025, 4, 2), QDate(2025, 4, 2));
        cobro(partes, 7356, QDate(2025, 12, 30), QDate(2026, 1, 4));
        // IVA withheld by the customer, collected whole.
        const int retenido = facturaIVA("Cliente", 0, QDate(2025, 2, 1), {{3000, 16, 320}});
        cobro(retenido, 3160, QDate(2025, 2, 10), QDate(2025, 2, 12));
        // A dollar invoice at 17.50 deposited in pesos, and one at 19.00
        // deposited in a dollar account at the slip's 18.25.
        const int dolares = facturaIVA("Cliente", 0, QDate(2025, 3, 1), {{100, 16}, {40, 0}});
        exec(QStringLiteral("UPDATE facturas SET idmoneda = 2, tipocambio = 175000000000 WHERE idfactura = :f"),
             {{"f", dolares}});
        cobro(dolares, 50, QDate(2025, 3, 5), QDate(2025, 3, 6));
        const int enDolares = facturaIVA("Cliente", 0, QDate(2025, 5, 1), {{200, 16}});
        exec(QStringLiteral("UPDATE facturas SET idmoneda = 2, tipocambio = 190000000000 WHERE idfactura = :f"),
             {{"f", enDolares}});
        cobro(enDolares, 232, QDate(2025, 5, 6), QDate(2025, 5, 9));
        exec(QStringLiteral("INSERT INTO \"bancos cuentas\" (idempresa, idsucursal, numbanco, nombanco, idmoneda) "
                            "VALUES (1, 1, 99, 'BANCO EN DÓLARES', 2)"));
        exec(QStringLiteral(
                 "UPDATE depositos SET idbancocuenta = (SELECT MAX(idbancocuenta) FROM \"bancos cuentas\") "
                 "WHERE iddeposito = (SELECT fi.iddeposito FROM \"fichas deposito\" fi JOIN \"facturas registro\" r "
                 "ON r.idfichadeposito = fi.idficha WHERE r.idfactura = :f)"),
             {{"f", enDolares}});
        exec(QStringLiteral("UPDATE \"fichas deposito\" SET tipocambio = 182500000000 WHERE idficha = (SELECT "
                            "idfichadeposito FROM \"facturas registro\" WHERE idfactura = :f AND idfichadeposito > 0)"),
             {{"f", enDolares}});
        // A cancelled invoice with its collection; an invoice whose lines are
        // gone.
        const int cancelada = facturaIVA("Cliente", 0, QDate(2025, 6, 1), {{800, 16}});
        cobro(cancelada, 928, QDate(2025, 6, 3), QDate(2025, 6, 5));
        exec(QStringLiteral("UPDATE facturas SET estadofactura = 'Cancelado' WHERE idfactura = :f"), {{"f", cancelada}});
        const int sinLineas = facturaIVA("Cliente", 0, QDate(2025, 6, 2), {{500, 16}});
        cobro(sinLineas, 580, QDate(2025, 6, 4), QDate(2025, 6, 6));
        exec(QStringLiteral("DELETE FROM \"facturas detalles\" WHERE idfactura = :f"), {{"f", sinLineas}});
        // Rows of other kinds beside the collections: a credit note, a
        // cancelled note, an advance on July's statement, a cancelled and a
        // returned collection, a row typed in small letters and one charge.
        const int otras = facturaIVA("Cliente", 0, QDate(2025, 7, 1), {{4000, 16}, {1000, -1}});
        registro(otras, "Nota", 1160, QDate(2025, 7, 2), "Activo", 0);
        registro(otras, "Nota", 100, QDate(2025, 7, 3), "Cancelado", 0);
        registro(otras, "Anticipo", 2320, QDate(2025, 7, 4), "Activo", 901);
        registro(otras, "Deposito", 1000, QDate(2025, 7, 5), "Cancelado", 902);
        registro(otras, "Deposito", 300, QDate(2025, 7, 6), "Devuelto", 903);
        registro(otras, "Deposito", 500, QDate(2025, 7, 7), "Activo", 904, " abono ");
        registro(otras, "Deposito", 50, QDate(2025, 7, 8), "Activo", 905, "Cargo");
        // Across the year's ends: registered in December 2024 and on
        // January's statement; a slip whose first line is of December 2024
        // and whose second is of January; one of 2024 altogether.
        const int antes = facturaIVA("Cliente", 0, QDate(2024, 12, 1), {{1000, 16}, {300, 0}});
        cobro(antes, 580, QDate(2024, 12, 20), QDate(2025, 1, 3));
        cobro(antes, 200, QDate(2024, 12, 28), QDate(2024, 12, 30));
        lineaEdoCta(QDate(2025, 1, 9), "DEP.", 0, fichaDe(antes, 200), 200);
        cobro(antes, 100, QDate(2024, 11, 28), QDate(2024, 11, 30));
        // Another company, another branch, a supplier: none of them read.
        const int empresa2 = facturaIVA("Cliente", 0, QDate(2025, 8, 1), {{900, 16}});
        cobro(empresa2, 1044, QDate(2025, 8, 2), QDate(2025, 8, 3));
        exec(QStringLiteral("UPDATE facturas SET idempresa = 2 WHERE idfactura = :f"), {{"f", empresa2}});
        const int sucursal2 = facturaIVA("Cliente", 0, QDate(2025, 8, 1), {{600, 16}});
        cobro(sucursal2, 696, QDate(2025, 8, 2), QDate(2025, 8, 3));
        exec(QStringLiteral("UPDATE facturas SET idsucursal = 2 WHERE idfactura = :f"), {{"f", sucursal2}});
        proveedorIVA(901, "Despacho Contable Norte", "DCN010101AB1");
        const int compra = facturaIVA("Proveedor", 901, QDate(2025, 8, 1), {{1000, 16}});
        pago(compra, 1160, QDate(2025, 8, 2), QDate(2025, 8, 4));
        // An invoice typed in other letters, collected.
        const int letras = facturaIVA("Cliente", 0, QDate(2025, 9, 1), {{250, 16}});
        cobro(letras, 290, QDate(2025, 9, 2), QDate(2025, 9, 3));
        exec(QStringLiteral("UPDATE facturas SET tipofactura = ' cliente' WHERE idfactura = :f"), {{"f", letras}});
    }

    // A register row as stored, on the slip `ficha` (a statement line 20
    // days later) when given.
    void registro(int idFactura, const char *forma, double importe, const QDate &dia, const char *estado, int ficha,
                  const char *tipo = "Abono") {
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, estadoregistropago, idcheque, idfichadeposito) VALUES (:f, :d, :t, :fp, "
                            ":c, :e, 0, :fi)"),
             {{"f", idFactura},
              {"d", QDateTime(dia, QTime(12, 0))},
              {"t", QString::fromLatin1(tipo)},
              {"fp", QString::fromLatin1(forma)},
              {"c", QVariant::fromValue(r(importe))},
              {"e", QString::fromLatin1(estado)},
              {"fi", ficha}});
        if (ficha) lineaEdoCta(dia.addDays(20), "DEP.", 0, ficha, importe);
    }
    int fichaDe(int idFactura, double importe) {
        return int(uno(QStringLiteral("SELECT idfichadeposito FROM \"facturas registro\" WHERE idfactura = :f "
                                      "AND cantidadpagada = :c AND idfichadeposito > 0"),
                       {{"f", idFactura}, {"c", QVariant::fromValue(r(importe))}}));
    }

    // Every row of a read, each as its values' text, in order.
    QStringList filas(const QString &sql) {
        Query q(business(), sql);
        for (const char *p : {"pIDEmpresa", "pIDSucursal"})
            if (q.hasParam(QString::fromLatin1(p))) q.bind(QString::fromLatin1(p), 1);
        if (q.hasParam(QStringLiteral("pEjercicio"))) q.bind(QStringLiteral("pEjercicio"), 2025);
        QStringList todas;
        for (q.open(); !q.eof(); q.next()) {
            QStringList valores;
            for (int i = 0; i < q.fieldNames().size(); ++i)
                valores << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
            todas << valores.join(u'|');
        }
        return todas;
    }
    // The columns compared, over a derived table "x" of the read's columns.
    static QString columnas() {
        return QStringLiteral(
            "substr(CAST(x.fecha AS TEXT), 1, 19) AS fecha, CAST(x.cp AS BIGINT) AS cp, CAST(x.tp AS BIGINT) AS tp, "
            "CAST(x.tasa AS BIGINT) AS tasa, CAST(x.gravado AS BIGINT) AS gravado, CAST(x.exento AS BIGINT) AS "
            "exento, CAST(x.retisr AS BIGINT) AS retisr, CAST(x.retiva AS BIGINT) AS retiva, CAST(x.totalpagar AS "
            "BIGINT) AS total, CAST(x.iva AS BIGINT) AS iva, substr(CAST(x.fr AS TEXT), 1, 19) AS fr, x.formapago, "
            "x.estado, CAST(x.tasafac AS BIGINT) AS tasafac");
    }
    // The view's collections with the read's column names.
    static QString vista(const QString &fecha) {
        return QStringLiteral(
                   "(SELECT %1 AS fecha, cantidadpagada AS cp, totalpagar AS tp, %2 AS tasa, gravado, exento, "
                   "retisr, retiva, totalpagar, iva, fecharegistro AS fr, formapago, COALESCE(estadoregistropago, '') "
                   "AS estado, %3 AS tasafac FROM vista_facturas_gravado_exento_pagos WHERE idempresa = :pIDEmpresa "
                   "AND idsucursal = :pIDSucursal AND upper(trim(tipofactura)) = 'CLIENTE' AND "
                   "upper(trim(tiporegistro)) = 'ABONO')")
            .arg(fecha, ivaflujo::tasaCobro(true), ivaflujo::tasaCobro(false));
    }
    // Both bases of the year as the IETU reads them, each figure checked
    // against the view's monthly sums (each row's share as the reads take it).
    void leeComoLaVista(qv::ietu::Datos &cheque, qv::ietu::Datos &edo) {
        qv::ietu::Consulta c;
        c.ejercicio = 2025;
        c.idEmpresa = c.idSucursal = 1;
        qv::ietu::LeeAmbas(business(), c, cheque, edo);
        // The view's sums of a month.
        const auto deLaVista = [this](const char *fecha, const QString &importe, const QString &filtro) {
            qv::ietu::Meses m{};
            const QString sql =
                QStringLiteral("SELECT month(x.fecha), CAST(SUM(%1) AS BIGINT) FROM %2 x WHERE year(x.fecha) = 2025 "
                               "AND %3 GROUP BY month(x.fecha)")
                    .arg(importe, vista(QString::fromLatin1(fecha)), filtro);
            for (const QString &fila : filas(sql)) {
                const QStringList v = fila.split(u'|');
                m[size_t(v[0].toInt())] += v[1].toLongLong();
            }
            return m;
        };
        const auto parte = [](const char *importe, const char *tasa) {
            return ivaflujo::cobradoConTasa(QStringLiteral("x.") + QLatin1String(importe), QStringLiteral("x.cp"),
                                            QStringLiteral("x.tp"), QStringLiteral("x.") + QLatin1String(tasa));
        };
        const QString cobrado = QStringLiteral(
            "x.formapago NOT IN ('Nota', 'Anticipo') AND x.estado NOT IN ('Cancelado', 'Devuelto')");
        const QString anticipo =
            QStringLiteral("x.formapago = 'Anticipo' AND x.estado NOT IN ('Cancelado', 'Devuelto')");
        const QString nota = QStringLiteral("x.formapago = 'Nota' AND x.estado <> 'Cancelado'");
        const QString devuelto = parte("gravado", "tasafac") + QStringLiteral(" + ") + parte("exento", "tasafac");
        struct Caso {
            const char *cifra;
            const qv::ietu::Meses &leida;
            qv::ietu::Meses esperada;
        };
        const Caso casos[] = {
            {"gravado por registro", cheque.gravado, deLaVista("fecharegistro", parte("gravado", "tasa"), cobrado)},
            {"exento por registro", cheque.exento, deLaVista("fecharegistro", parte("exento", "tasa"), cobrado)},
            {"gravado por estado", edo.gravado, deLaVista("fechaedoficha", parte("gravado", "tasa"), cobrado)},
            {"exento por estado", edo.exento, deLaVista("fechaedoficha", parte("exento", "tasa"), cobrado)},
            {"anticipos por estado", edo.anticipos, deLaVista("fechaedoficha", parte("gravado", "tasafac"), anticipo)},
            {"devoluciones", cheque.devoluciones, deLaVista("fecharegistro", devuelto, nota)},
            {"devoluciones por estado", edo.devoluciones, deLaVista("fecharegistro", devuelto, nota)},
        };
        for (const Caso &k : casos) {
            SCOPED_TRACE(k.cifra);
            EXPECT_EQ(k.leida, k.esperada);
        }
    }
};

TEST_F(CobrosClientes, CadaCobroLeidoDeLasTablasEsElDeLaVista) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    const qv::db::Engine motor = business().engine();
    const QString desde = consultas::desdeEjercicio(motor), hasta = consultas::hastaEjercicio(motor);
    const QString orden = QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14");
    struct Caso {
        const char *base;
        QString leidas, deLaVista;
    };
    const Caso casos[] = {
        // Every register row by its own date.
        {"registro",
         consultas::cobrosDeClientes(QStringLiteral("\"facturas registro\" r"), QStringLiteral("1 = 1"),
                                     QStringLiteral("r.fecharegistro"), motor, true),
         vista(QStringLiteral("fecharegistro")) + QStringLiteral(" x")},
        // The rows of the slips whose first statement line is of the year, by
        // that line's date.
        {"estado de cuenta",
         consultas::cobrosDeClientes(QStringLiteral("(%1) s JOIN \"facturas registro\" r ON r.idfichadeposito = s.id")
                                         .arg(ivaflujo::primeraLinea("idficha", desde, hasta)),
                                     QStringLiteral("1 = 1"), QStringLiteral("s.fecha"), motor, true),
         vista(QStringLiteral("fechaedoficha")) +
             QStringLiteral(" x WHERE x.fecha >= %1 AND x.fecha < %2").arg(desde, hasta)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.base);
        const QStringList leidas = filas(QStringLiteral("SELECT %1 FROM %2 x").arg(columnas(), c.leidas) + orden);
        const QString deLaVista = QStringLiteral("SELECT %1 FROM %2").arg(columnas(), c.deLaVista) + orden;
        EXPECT_EQ(leidas, filas(deLaVista));
        EXPECT_GE(leidas.size(), 10);
    }
}

TEST_F(CobrosClientes, ElIngresoCobradoDelIETUEsElDeLaVistaEnAmbasBases) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    qv::ietu::Datos cheque, edo;
    leeComoLaVista(cheque, edo);
    // What the sums hold: January's taxed income by registration, the first
    // part's share of the 10,700.00 taxed (16 and 8 %) of 19,356.00; on
    // January's statement the 580.00 of December's 1,000.00 at 16 % and
    // 300.00 exempt (the 200.00 slip counts in December 2024, its first line).
    EXPECT_EQ(cheque.gravado[1], 33168010);
    EXPECT_EQ(edo.gravado[1], 3972603);
}

TEST_F(CobrosClientes, LosCobrosEnLosBordesDelAnioYLasFichasDeVariasLineasCuentanUnaVezEnSuMes) {
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    qv::ietu::Datos chequeAntes, edoAntes, cheque, edo;
    leeComoLaVista(chequeAntes, edoAntes);
    // 1,000.00 at 16 %: each part's taxed share is its amount over 1.16.
    const int f = facturaIVA("Cliente", 0, QDate(2024, 12, 1), {{1000, 16}});
    auto registroA = [&](const char *forma, double importe, const QDateTime &cuando, const char *estado, int ficha,
                         std::initializer_list<QDate> lineas) {
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, estadoregistropago, idcheque, idfichadeposito) VALUES (:f, :d, 'Abono', "
                            ":fp, :c, :e, 0, :fi)"),
             {{"f", f},
              {"d", cuando},
              {"fp", QString::fromLatin1(forma)},
              {"c", QVariant::fromValue(r(importe))},
              {"e", QString::fromLatin1(estado)},
              {"fi", ficha}});
        for (const QDate &dia : lineas) lineaEdoCta(dia, "DEP.", 0, ficha, importe);
    };
    // The last second of 2024 on a slip with two lines in the year (January
    // and February): on January's statement once, on no registration.
    registroA("Deposito", 580, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "Activo", 911,
              {QDate(2025, 1, 1), QDate(2025, 2, 10)});
    // The first second of 2025 and the last one, the latter's slip first
    // shown on the last day and again in 2026.
    registroA("Deposito", 116, QDateTime(QDate(2025, 1, 1), QTime(0, 0)), "Activo", 912, {QDate(2025, 1, 1)});
    registroA("Deposito", 232, QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)), "Activo", 913,
              {QDate(2025, 12, 31), QDate(2026, 1, 2)});
    // Registered on the first second of 2026 on a slip already shown in
    // December: on December's statement alone.
    registroA("Deposito", 116, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), "Activo", 914, {QDate(2025, 12, 30)});
    // A returned credit note still counts as a return; a returned advance
    // and a cancelled deposit count nowhere; a state in other letters is no
    // cancellation.
    registroA("Nota", 58, QDateTime(QDate(2025, 5, 10), QTime(9, 0)), "Devuelto", 0, {});
    registroA("Anticipo", 116, QDateTime(QDate(2025, 5, 11), QTime(9, 0)), "Devuelto", 915, {QDate(2025, 5, 12)});
    registroA("Deposito", 116, QDateTime(QDate(2025, 5, 13), QTime(9, 0)), "Cancelado", 916, {QDate(2025, 5, 14)});
    registroA("Deposito", 116, QDateTime(QDate(2025, 6, 13), QTime(9, 0)), "cancelado", 917, {QDate(2025, 6, 14)});
    leeComoLaVista(cheque, edo);
    auto delta = [](const qv::ietu::Meses &despues, const qv::ietu::Meses &antes) {
        qv::ietu::Meses d{};
        for (size_t m = 1; m <= 12; ++m) d[m] = despues[m] - antes[m];
        return d;
    };
    const qint64 peso = 10000;
    struct Caso {
        const char *cifra;
        qv::ietu::Meses leida;
        std::map<size_t, qint64> esperada;
    };
    const Caso casos[] = {
        {"gravado por registro", delta(cheque.gravado, chequeAntes.gravado),
         {{1, 100 * peso}, {6, 100 * peso}, {12, 200 * peso}}},
        {"gravado por estado", delta(edo.gravado, edoAntes.gravado),
         {{1, 600 * peso}, {6, 100 * peso}, {12, 300 * peso}}},
        {"exento por estado", delta(edo.exento, edoAntes.exento), {}},
        {"anticipos por estado", delta(edo.anticipos, edoAntes.anticipos), {}},
        {"devoluciones", delta(cheque.devoluciones, chequeAntes.devoluciones), {{5, 50 * peso}}},
        {"devoluciones por estado", delta(edo.devoluciones, edoAntes.devoluciones), {{5, 50 * peso}}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.cifra);
        qv::ietu::Meses esperada{};
        for (const auto &[mes, importe] : k.esperada) esperada[mes] = importe;
        EXPECT_EQ(k.leida, esperada);
    }
}

}  // namespace cobros_clientes
