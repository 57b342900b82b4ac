// The import window's deposits on the demo firm: consecutive rows of one
// ficha number, period and bank account are one deposit voucher saved
// through the deposit window's save, with its invoice collections, other
// income and collections of cancelled invoices, its bank cargo and its
// place in the month's collection report; a refused ficha leaves nothing of
// itself and ends the run.
#include "platform/db/Transaction.h"
#include "tests/import/AltaArchivosDocumentos.h"
#include "tests/support/RechazoPorPaso.h"
#include "tests/support/Rechazos.h"

#include <functional>

namespace {

using qv::Currency;

// A row of the deposit layout.
QStringList deposito(const QString &banco, const char *fecha, const char *importe, const char *ficha, const char *serie,
                     const char *factura, const char *tipoCobro = "EFECTIVO") {
    return {banco,
            QString::fromUtf8(fecha),
            QString::fromUtf8(importe),
            QString::fromUtf8(ficha),
            QString::fromUtf8(tipoCobro),
            QString(),
            QString(),
            QString::fromUtf8(serie),
            QString::fromUtf8(factura),
            QString(),
            QString()};
}

class AltaArchivosDepositos : public qv::test::AltaArchivosBanco {
protected:
    void deposita(const QList<QStringList> &filas) { importa(filas, false, QStringLiteral("Depósitos")); }
    int ficha(int numero) {
        return int(uno(QStringLiteral("SELECT COALESCE(MAX(idficha), 0) FROM \"fichas deposito\" WHERE numficha = :n"),
                       {{"n", numero}}));
    }
    // The ficha's movements as "type:account:cents" sorted, their movement
    // numbers and their balance.
    QString movimientos(int idFicha) {
        return filas(QStringLiteral("SELECT c.tipomovimiento AS t, cc.numcuentacontable AS n, c.importe / 100 AS i "
                                    "FROM contabilidad c JOIN \"catalogo cuentas contables\" cc ON "
                                    "cc.idcuentacontable = c.idcuentacontable WHERE c.documentoref = 'Ficha' AND "
                                    "c.iddocumentoref = %1 ORDER BY c.tipomovimiento, cc.numcuentacontable")
                         .arg(idFicha));
    }
    qint64 cuadre(int idFicha) {
        return uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
                                  "END), 0) + 1000 * (COUNT(DISTINCT nummovimiento) - 1) FROM contabilidad WHERE "
                                  "documentoref = 'Ficha' AND iddocumentoref = :f"),
                   {{"f", idFicha}});
    }
    qint64 escritos() {
        return uno(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM \"fichas deposito\") + (SELECT COUNT(*) FROM \"fichas deposito detalles\") + "
            "(SELECT COUNT(*) FROM \"facturas registro\") + (SELECT COUNT(*) FROM contabilidad) + (SELECT COUNT(*) "
            "FROM \"acreedores diversos\") + (SELECT COUNT(*) FROM \"depositos detalles\")"));
    }
};

// Ficha 5 collects half of an invoice, other income and a cancelled
// invoice's collection; ficha 6 the rest of the invoice.  Each is one
// voucher with its total, its lines, its bank cargo and balanced movements
// under one number, in the June collection report; the invoice ends paid.
// The same workbook again writes nothing (its fichas are taken).
TEST_F(AltaArchivosDepositos, FichasWithCollectionsOtherIncomeAndCancelledInvoices) {
    const int idFactura = facturaCliente(101);
    facturaCliente(102, true);
    const QList<QStringList> libro{
        deposito(banco, "10/06/2024", "580", "5", "D", "101"), deposito(banco, "10/06/2024", "300", "5", "", ""),
        deposito(banco, "10/06/2024", "200", "5", "D", "102"), deposito(banco, "11/06/2024", "580", "6", "D", "101")};
    deposita(libro);
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    const int cinco = ficha(5), seis = ficha(6);
    ASSERT_GT(cinco, 0);
    ASSERT_GT(seis, 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT f.numficha AS n, f.totalficha / 100 AS t, d.numdeposito AS r, d.mes AS m, "
                                   "(SELECT COUNT(*) FROM \"depositos detalles\" x WHERE x.idficha = f.idficha) AS k "
                                   "FROM \"fichas deposito\" f JOIN depositos d ON d.iddeposito = f.iddeposito WHERE "
                                   "f.idficha IN (%1, %2) ORDER BY f.numficha")
                        .arg(cinco)
                        .arg(seis)),
              QStringLiteral("5:108000:6:6:1,6:58000:6:6:1"));
    const QString m5 = movimientos(cinco);
    EXPECT_TRUE(m5.contains(QStringLiteral("Abono:405.2:30000"))) << m5.toStdString();
    EXPECT_TRUE(m5.contains(QStringLiteral("Abono:405.3:20000"))) << m5.toStdString();
    EXPECT_TRUE(m5.contains(QStringLiteral("Cargo:208.1:8000"))) << m5.toStdString();
    EXPECT_TRUE(m5.contains(QStringLiteral(":108000"))) << m5.toStdString();
    for (int id : {cinco, seis}) EXPECT_EQ(cuadre(id), 0) << movimientos(id).toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT estadoregistro FROM facturas WHERE idfactura = :f"), {{"f", idFactura}}),
              QStringLiteral("Pagado"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"acreedores diversos\" WHERE idficha = :f"), {{"f", cinco}}),
              1);
    const qint64 antes = escritos();
    deposita(libro);
    EXPECT_EQ(escritos(), antes);
    EXPECT_EQ(errores().size(), 1) << errores().join(u'\n').toStdString();
}

// A row of a July date with its MES and EJERCICIO cells.
QStringList conPeriodo(QStringList fila, const char *mes, const char *ejercicio = "2024") {
    fila[9] = QString::fromUtf8(mes);
    fila[10] = QString::fromUtf8(ejercicio);
    return fila;
}

// Each bad ficha is listed and ends the run, nothing of it written; the
// fichas before it stay.  MES and EJERCICIO are read as whole numbers: a
// workbook's "6.0" is June (the date's July otherwise), anything else that
// is no whole number refuses the ficha with its row.
TEST_F(AltaArchivosDepositos, BadFichaListedWithNothingOfItWritten) {
    facturaCliente(201);
    facturaCliente(202, false, true);
    const auto julio = [&](const char *ficha) { return deposito(banco, "01/07/2024", "10", ficha, "D", "201"); };
    deposita({conPeriodo(julio("30"), "6.0", "2024.0")});
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(texto(QStringLiteral("SELECT d.ejercicio || ':' || d.mes FROM \"fichas deposito\" f JOIN depositos d ON "
                                   "d.iddeposito = f.iddeposito WHERE f.idficha = :f"),
                    {{"f", ficha(30)}}),
              QStringLiteral("2024:6"));
    struct Caso {
        QStringList fila;
        const char *motivo;
    };
    const QList<Caso> casos{
        {conPeriodo(julio("26"), "6.5"), "fila 2, columna J ('6.5') no es un número entero válido"},
        {conPeriodo(julio("27"), "junio"), "fila 2, columna J ('junio') no es un número entero válido"},
        {conPeriodo(julio("28"), "6", "2024.5"), "fila 2, columna K ('2024.5') no es un número entero válido"},
        {deposito(banco, "31/06/2024", "100", "21", "D", "201"), "La fecha no es válida"},
        {deposito(banco, "10/06/2024", "1O0", "22", "D", "201"), "no es un valor numérico válido"},
        {deposito(banco, "10/06/2024", "2000", "23", "D", "201"), "es mayor a su saldo"},
        {deposito(banco, "10/06/2024", "100", "24", "D", "202"), "No se localizó la factura"},
        {deposito(QStringLiteral("BANCO QUE NO EXISTE"), "10/06/2024", "100", "25", "D", "201"),
         "No se localizó la cuenta del Banco"},
    };
    int buena = 40;
    for (const Caso &c : casos) {
        ++buena;
        deposita({deposito(banco, "10/06/2024", "10", QByteArray::number(buena).constData(), "D", "201"), c.fila});
        const QStringList e = errores();
        ASSERT_EQ(e.size(), 1) << c.motivo;
        EXPECT_TRUE(e[0].contains(QString::fromUtf8(c.motivo))) << e[0].toStdString();
        EXPECT_TRUE(e[0].startsWith(QStringList{c.fila[0], c.fila[1], c.fila[2], c.fila[3]}.join(u'|')))
            << e[0].toStdString();
        EXPECT_EQ(ficha(c.fila[3].toInt()), 0) << c.motivo;
        EXPECT_GT(ficha(buena), 0) << c.motivo;
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" WHERE numficha BETWEEN 21 AND 28")), 0);
}

// The database refusing any write of the voucher leaves nothing of it.
TEST_F(AltaArchivosDepositos, AFailureAtEachWriteLeavesNothingOfTheFicha) {
    facturaCliente(301);
    const int pasos = qv::test::rechazaCadaPaso(
        business(),
        [&] {
            abreCon(QStringLiteral("Depósitos"), {deposito(banco, "10/06/2024", "580", "31", "D", "301"),
                                                  deposito(banco, "10/06/2024", "100", "31", "", "")});
        },
        [&] { guarda(); },
        [&](const qv::test::PasoRechazado &paso) {
            EXPECT_EQ(errores().size(), 1) << paso.procedimiento.toStdString();
        });
    EXPECT_GE(pasos, 4);
    EXPECT_GT(ficha(31), 0);
}

}  // namespace

namespace {

// What the deposit save refuses is told in this import's own words, row by
// row ending the run with nothing of the ficha written: an invoice with IVA
// whose entry moved it to no rate's subaccount, a missing "16" subaccount
// of "IVA COBRADO", a refused register row on the invoice.  Without the
// collection kind "Facturas" nothing is read and the window says so.
TEST_F(AltaArchivosDepositos, RefusalsInTheImportsOwnWords) {
    struct Caso {
        const char *nombre;
        std::function<void(int idFactura)> prepara;
        const char *motivo;
    };
    const auto cuenta = [&](const char *num) {
        return uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND "
                                  "numcuentacontable = :n"),
                   {{"n", QString::fromLatin1(num)}});
    };
    const Caso casos[] = {
        {"IVA fuera de toda subcuenta de tasa",
         [&](int id) {
             // The invoice's 160.00 of IVA credited to sales instead of "IVA POR COBRAR" 16.
             exec(QStringLiteral("UPDATE contabilidad SET idcuentacontable = :v WHERE documento = 'Fac' AND "
                                 "iddocumento = :f AND idcuentacontable = :i"),
                  {{"v", cuenta("401.1")}, {"f", id}, {"i", cuenta("208.1")}});
         },
         "No es válido el porcentaje de la subcuenta de IVA. "},
        {"sin subcuenta 16 de IVA COBRADO",
         [&](int) {
             exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'sin tasa' WHERE "
                                 "nomcuentafijo = '16' AND idctamayor = :m"),
                  {{"m", f().IDCuentaPorNomFijo(QStringLiteral("IVA COBRADO"))}});
         },
         "No se encontró la subcuenta de IVA cobrado. "},
        {"registro de la factura rechazado",
         [&](int) {
             qv::test::trasCadaAlta(business(), QStringLiteral("facturas registro"),
                                    QStringLiteral("NEW.cantidadpagada = 5800000"),
                                    QStringLiteral("INSERT INTO depositos (idempresa) VALUES (NULL)"));
         },
         "Hubo errores la actualización del estado de registro de las facturas. "},
    };
    int numero = 300, numFicha = 60;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        qv::db::Transaction t(business());
        const int id = facturaCliente(++numero);
        k.prepara(id);
        const qint64 antes = escritos();
        const QByteArray n = QByteArray::number(numero), ficha = QByteArray::number(++numFicha);
        deposita({deposito(banco, "10/06/2024", "580", ficha.constData(), "D", n.constData())});
        const QStringList e = errores();
        ASSERT_EQ(e.size(), 1) << e.join(u'\n').toStdString();
        EXPECT_TRUE(e[0].endsWith(u'|' + QString::fromUtf8(k.motivo))) << e[0].toStdString();
        EXPECT_EQ(escritos(), antes);
        t.rollback();
    }

    facturaCliente(++numero);
    exec(QStringLiteral("DELETE FROM cobranzas WHERE tipocobranza = 'Facturas'"));
    const qint64 antes = escritos();
    const QByteArray n = QByteArray::number(numero);
    deposita({deposito(banco, "10/06/2024", "580", "69", "D", n.constData())});
    EXPECT_TRUE(dlg->texts().join(u'|').contains(QStringLiteral("No se encontró la cobranza seleccionada")))
        << dlg->texts().join(u'|').toStdString() << errores().join(u'\n').toStdString();
    EXPECT_EQ(escritos(), antes);
}

}  // namespace
