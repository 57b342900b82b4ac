// Journal entries with their documents, lines, payments and ledger lines;
// month closing and year balances.
#include "data/Tstp.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/Transaction.h"
#include "tests/data/TfuncFixture.h"

using qv::Currency;
using qv::Rate;

namespace {

Currency money(const char *text) {
    return Currency::fromString(QString::fromLatin1(text));
}

const QDateTime Fecha(QDate(2024, 5, 20), QTime(12, 0));

class Polizas : public qv::test::TfuncDb {
protected:
    qint64 cuenta(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    int poliza(int num, const char *total = "116") {
        return f().AltaPoliza(num, 2024, 5, 1, QStringLiteral("Póliza Diario %1").arg(num), money("100"),
                              money("16"), money(total), Fecha, 0, QString());
    }
    // One document with a cargo and an abono line, their links and their
    // ledger lines under one movement.
    int documentoConLineas(int idPoliza, int mov) {
        Tfunc::PolizaDocumento d;
        d.idPoliza = idPoliza;
        d.tipoDocumento = QStringLiteral("Fac");
        d.referencia = QStringLiteral("A-1");
        d.subtotal = money("100");
        d.total = money("116");
        d.tipoMovimiento = QStringLiteral("Cargo");
        d.idCuentaContable = 10;
        const int doc = f().AltaPolizaDocumento(d);
        EXPECT_GT(doc, 0) << f().MensajeError.toStdString();
        for (const auto &[tipo, cta] : {std::pair{"Cargo", 10}, std::pair{"Abono", 20}}) {
            const bool cargo = QLatin1String(tipo) == QLatin1String("Cargo");
            const int det = f().AltaPolizaDetalle(idPoliza, cta, cargo ? money("116") : Currency(),
                                                  cargo ? Currency() : money("116"), doc, QStringLiteral("línea"),
                                                  Fecha);
            EXPECT_GT(det, 0) << f().MensajeError.toStdString();
            EXPECT_GT(f().AltaPolizaDocumentoReg(doc, 0, 0, 0, 0, 0, 0, det), 0);
            // Test data written line by line: each line alone is an entry that does not balance, on purpose.
            qv::procedures::DescuadreDeliberado lineaSuelta49(f().Conexion());
            EXPECT_GT(f().AltaContabilidad(1, mov, QString::fromLatin1(tipo), cta, money("116"), doc,
                                           QStringLiteral("Diario"), 0, QString(), QStringLiteral("Diario"), 1,
                                           Fecha, 2024, 5, 0, QStringLiteral("línea"), Currency(), false, QString(),
                                           QString(), idPoliza, 0, doc, QString(), Rate(), QString(), 0, QString(),
                                           0),
                      0);
        }
        return doc;
    }
};

// Deleting an entry removes its documents, their links, its lines, its
// payments and its ledger lines, and nothing of another entry.
TEST_F(Polizas, DeletingAnEntryRemovesWhatHangsFromIt) {
    const int p1 = poliza(1), p2 = poliza(2);
    ASSERT_GT(p1, 0);
    ASSERT_GT(p2, 0);
    documentoConLineas(p1, 1);
    documentoConLineas(p1, 1);
    documentoConLineas(p2, 2);
    ASSERT_GT(f().AltaPolizaRegistro(p1, QStringLiteral("Abono"), Fecha, QStringLiteral("Efectivo"), money("16"), 0,
                                     0, 0, QStringLiteral("prueba")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT saldoapagar FROM polizas WHERE idpoliza = :p"), {{"p", p1}}),
              money("100").raw());

    EXPECT_EQ(f().EliminarPoliza(p1), 1);
    for (const char *tabla : {"polizas", "polizas documentos", "polizas detalles", "polizas registro", "contabilidad"})
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM \"%1\" WHERE idpoliza = :p")
                             .arg(QString::fromLatin1(tabla)),
                         {{"p", p1}}),
                  0)
            << tabla;
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM \"polizas documentos registro\"")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE idpoliza = :p"), {{"p", p2}}), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM \"polizas detalles\" WHERE idpoliza = :p"),
                     {{"p", p2}}),
              2);

    // An entry that is not there.
    EXPECT_EQ(f().EliminarPoliza(p1), -246);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se encontró el tipo de póliza de la póliza a eliminar. "));
}

// Removing one document keeps the rest of its entry.
TEST_F(Polizas, RemovingOneDocument) {
    const int p = poliza(3);
    const int d1 = documentoConLineas(p, 5);
    documentoConLineas(p, 5);
    EXPECT_EQ(f().EliminarPolizaDoc(p, d1), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM \"polizas documentos\" WHERE idpoliza = :p"),
                     {{"p", p}}),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE idpolizadoc = :d"), {{"d", d1}}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE idpoliza = :p"), {{"p", p}}), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM \"polizas documentos registro\" WHERE idpolizadoc = :d"),
                     {{"d", d1}}),
              0);
}

// The code tables of the entry procedures.
TEST_F(Polizas, CodeTables) {
    const int p = poliza(7);
    ASSERT_GT(p, 0);
    struct Caso {
        const char *nombre;
        std::function<int(Tfunc &)> llamada;
        int codigo;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"línea sin cuenta",
         [&](Tfunc &t) { return t.AltaPolizaDetalle(p, 0, money("1"), Currency(), 0, QStringLiteral("x"), Fecha); },
         -234, "Debe estar seleccionada la cuenta. "},
        {"línea sin importe",
         [&](Tfunc &t) { return t.AltaPolizaDetalle(p, 10, Currency(), Currency(), 0, QStringLiteral("x"), Fecha); },
         -235, "Debe tener una cantidad en cargo o abono. "},
        {"cheque sin cuenta",
         [&](Tfunc &t) { return t.AltaChequePoliza(1, 0, money("1"), Currency(), QStringLiteral("x"), Fecha); },
         -234, "Debe estar seleccionada la cuenta. "},
        {"cierre sin ejercicio", [](Tfunc &t) { return t.AltaCierresMes(0, 5, true, Fecha); }, -101,
         "Debe seleccionar un ejercicio. "},
        {"cierre sin mes", [](Tfunc &t) { return t.AltaCierresMes(2024, 13, true, Fecha); }, -102,
         "Debe seleccionar un mes. "},
        {"saldo sin ejercicio", [](Tfunc &t) { return t.AltaSaldosEjercicio(QStringLiteral("IVA"), 0, money("5")); },
         -266, "Debe estar seleccionado el ejercicio. "},
        {"saldo de tipo inexistente",
         [](Tfunc &t) { return t.AltaSaldosEjercicio(QStringLiteral("IV"), 2024, money("5")); }, -267,
         "No existe el tipo de saldo \"IV\". "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(c.llamada(f()), c.codigo);
        EXPECT_EQ(f().MensajeError, QString::fromUtf8(c.mensaje));
    }
}

// A new entry under a number already held is refused and leaves the stored
// entry as it was; number 0 takes the next one of its type and month.  A
// caller that adds to the month's entry (BuscaOAltaPoliza) gets the stored one
// with its header written again, unless cheques pay it; a paid entry takes no
// more payments; a paid-by-cheque entry cannot be deleted.
TEST_F(Polizas, ExistingAndPaidEntries) {
    const int p = poliza(4, "50");
    ASSERT_GT(p, 0);
    const auto agrega = [this](const char *total) {
        return f().BuscaOAltaPoliza(4, 2024, 5, 1, QStringLiteral("Póliza del mes"), money("100"), money("16"),
                                    money(total), Fecha, 0, QString());
    };
    EXPECT_EQ(poliza(4, "60"), -246);
    EXPECT_EQ(f().MensajeError, QStringLiteral("Ya existe esa póliza y no se pudo modificar. "));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT total FROM polizas WHERE idpoliza = :p"), {{"p", p}}), money("50").raw());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM polizas WHERE numpoliza = 4 AND descripcion = "
                                    "'Póliza Diario 4'")),
              1);
    const int siguiente = poliza(0);
    ASSERT_GT(siguiente, 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT numpoliza FROM polizas WHERE idpoliza = :p"), {{"p", siguiente}}), 5);

    EXPECT_EQ(agrega("60"), p);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT total FROM polizas WHERE idpoliza = :p"), {{"p", p}}), money("60").raw());

    EXPECT_GT(f().AltaPolizaRegistro(p, QStringLiteral("Abono"), Fecha, QStringLiteral("Cheque"), money("60"), 33, 0,
                                     0, QStringLiteral("prueba")),
              0);
    EXPECT_EQ(f().AltaPolizaRegistro(p, QStringLiteral("Abono"), Fecha, QStringLiteral("Cheque"), money("1"), 34, 0,
                                     0, QStringLiteral("prueba")),
              -232);
    EXPECT_EQ(f().MensajeError, QStringLiteral("La póliza ya está pagada. "));
    EXPECT_EQ(agrega("70"), -247);
    EXPECT_EQ(f().MensajeError,
              QStringLiteral("Ya existe esa póliza y no se pudo modificar. Tiene cheques relacionados a ella. "));
    EXPECT_EQ(f().EliminarPoliza(p), -247);
    EXPECT_EQ(f().MensajeError, QStringLiteral("La póliza tiene cheques relacionados. "));
}

// The number a new entry is saved under: the proposal while free, else the
// next of its company, branch, type, year and month; only inside a unit of
// work.
TEST_F(Polizas, NumberForANewEntry) {
    ASSERT_GT(poliza(1), 0);
    ASSERT_GT(poliza(2), 0);
    ASSERT_GT(poliza(7), 0);
    qv::db::Transaction tr(business());
    EXPECT_EQ(f().SiguienteNumPoliza(1, 2024, 5, 1), 8);
    EXPECT_EQ(f().SiguienteNumPoliza(4, 2024, 5, 1), 4);  // a free gap stays free to ask for
    EXPECT_EQ(f().SiguienteNumPoliza(20, 2024, 5, 1), 20);
    EXPECT_EQ(f().SiguienteNumPoliza(1, 2024, 6, 1), 1);  // another month
    EXPECT_EQ(f().SiguienteNumPoliza(1, 2024, 5, 2), 1);  // another type
}

// Month closing: one row per year and month, created then updated; a
// success leaves no text.
TEST_F(Polizas, MonthClosing) {
    EXPECT_GT(f().AltaCierresMes(2024, 3, true, Fecha), 0);
    EXPECT_EQ(f().MensajeError, QString());
    EXPECT_TRUE(f().MesCerrado(2024, 3));
    EXPECT_GT(f().AltaCierresMes(2024, 3, false, Fecha), 0);
    EXPECT_FALSE(f().MesCerrado(2024, 3));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM \"mes cierres\" WHERE ejercicio = 2024 AND mes = 3")),
              1);
    // Closed again later: the closing and the change carry that day.
    const QDateTime despues(QDate(2024, 4, 20), QTime(8, 0));
    EXPECT_GT(f().AltaCierresMes(2024, 3, true, despues), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM \"mes cierres\" WHERE ejercicio = 2024 AND mes = 3 "
                                    "AND fechacierre >= '2024-04-20' AND fechamodificado >= '2024-04-20'")),
              1);
}

// Year balances: the kind by its text, case ignored; stored again replaces.
TEST_F(Polizas, YearBalances) {
    EXPECT_GT(f().AltaSaldosEjercicio(QStringLiteral("iva"), 2023, money("1500.25")), 0);
    EXPECT_GT(f().AltaSaldosEjercicio(QStringLiteral("IVA"), 2023, money("1700")), 0);
    EXPECT_GT(f().AltaSaldosEjercicio(QStringLiteral("crédito fiscal por exc. deduc."), 2023, money("3")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT saldo FROM vista_saldos_ejercicio WHERE ejercicio = 2023 "
                                    "AND tiposaldo = 'IVA' AND idempresa = 1")),
              money("1700").raw());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) AS n FROM \"saldos ejercicio\"")), 2);
}

}  // namespace
