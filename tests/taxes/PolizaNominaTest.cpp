// The month's nómina entry generated from the company's nómina database:
// one movement of "Nom" lines per pay period and settlement of the kind, the
// sundry-creditor documents of the "ACREEDORES DIVERSOS" rows, the totals
// the reconciliation compares; generated again it replaces the earlier
// entry, and every refusal leaves the earlier entry whole.
#include "taxes/PolizaNomina.h"
#include "tests/support/LibrosCuadran.h"
#include "tests/taxes/NominaFixture.h"

namespace qv::test {
namespace {

using qv::taxes::PolizaNomina;

class PolizaNominaDb : public NominaDb {
protected:
    void SetUp() override {
        NominaDb::SetUp();
        if (IsSkipped()) return;
        enlazaIMSS(true);
    }
    // Employee 3's IMSS on the account of the others' (210.12), or taken off
    // again as the nómina database ships it: without it 160.00 a fortnight
    // is missing from the abonos.
    void enlazaIMSS(bool enlazado) {
        nominas().conectaNominas();
        db::Query q(nominas().cnnNominas,
                    enlazado ? QStringLiteral("INSERT INTO enlacecuentas (idcuentacontable, idempleado, idconcepto, "
                                              "tipomovimiento) SELECT idcuentacontable, 3, 52, 'abono' FROM "
                                              "\"catalogo cuentas contables\" WHERE idempresa = 1 AND "
                                              "numcuentacontable = '210.12'")
                             : QStringLiteral("DELETE FROM enlacecuentas WHERE idempleado = 3 AND idconcepto = 52"));
        q.exec();
        nominas().cnnNominas.disconnect();
    }
    // The month's documents registered, the entry read and generated.
    bool genera(PolizaNomina &p, int ejercicio = 2024, int mes = 6) {
        p.ejercicio = ejercicio;
        p.mes = mes;
        f().ImportaNominasMes(ejercicio, mes, 1, p.tipoNomina);
        nominas().conectaNominas();
        const bool ok = p.lee() && p.genera();
        nominas().cnnNominas.disconnect();
        return ok;
    }
    // The entry's lines of a kind as "Tipo cuenta importe descripción|num.póliza|fecha|detalle", sorted.
    QStringList poliza(const char *tipo) {
        db::Query q(
            business(),
            QStringLiteral("SELECT c.tipomovimiento, cc.numcuentacontable, c.importe, c.descripcion, c.numpoliza, "
                           "c.fecha, c.documentodet FROM contabilidad c JOIN \"catalogo cuentas contables\" cc "
                           "ON cc.idcuentacontable = c.idcuentacontable WHERE c.documento = 'Nom' AND "
                           "c.tipopoliza = :t"));
        q.bind(QStringLiteral("t"), QString::fromUtf8(tipo));
        QStringList l;
        for (q.open(); !q.eof(); q.next())
            l << QStringLiteral("%1 %2 %3 %4|%5|%6|%7")
                     .arg(q.field(QStringLiteral("tipomovimiento")).asString(),
                          q.field(QStringLiteral("numcuentacontable")).asString(),
                          q.field(QStringLiteral("importe")).asCurrency().toString(2),
                          q.field(QStringLiteral("descripcion")).asString())
                     .arg(q.field(QStringLiteral("numpoliza")).asInt64())
                     .arg(q.field(QStringLiteral("fecha")).asDateTime().date().toString(Qt::ISODate),
                          q.field(QStringLiteral("documentodet")).asString());
        l.sort();
        return l;
    }
    qint64 acreedores() {
        return uno(QStringLiteral("SELECT COUNT(*) FROM \"acreedores diversos\" WHERE documento = 'Nom'"));
    }
};

QStringList lineasQuincena(const char *d, bool completa) {
    const QString s = QStringLiteral("|6|2024-06-30|");
    const QString q = QString::fromUtf8(d);
    return {QStringLiteral("Cargo 605.1 %1 ").arg(completa ? "22500.00" : "16500.00") + q + s,
            QStringLiteral("Abono 210.11 %1 ").arg(completa ? "2350.90" : "1830.50") + q + s,
            // IMSS 240.25 + 198.10 (+ 160.00 of employee 3, whose receipt
            // of fortnight 12 is not stamped).
            QStringLiteral("Abono 210.12 %1 ").arg(completa ? "598.35" : "438.35") + q + s,
            QStringLiteral("Abono 206 500.00 ") + q + s + QStringLiteral("Pres Ter"),
            QStringLiteral("Abono 601.6 1250.00 ") + q + s,
            QStringLiteral("Abono 214.2 %1 ").arg(completa ? "17800.75" : "12481.15") + q + s};
}

QStringList lineasFiniquito() {
    const QString d = QStringLiteral("Finiquito Renuncia ANA TORRES MENA|6|2024-06-30|");
    return {QStringLiteral("Cargo 605.1 3000.00 ") + d, QStringLiteral("Abono 210.11 300.00 ") + d,
            QStringLiteral("Abono 214.2 2700.00 ") + d};
}

QStringList ordenadasPoliza(QStringList l) {
    l.sort();
    return l;
}

TEST_F(PolizaNominaDb, SalariedAndAssimilatedEntriesOfTheMonth) {
    PolizaNomina p;
    p.tipoNomina = QStringLiteral("Asalariados");
    p.soloTimbradas = false;
    ASSERT_TRUE(genera(p)) << p.error.toStdString();
    // Both fortnights and the settlement paid in June; the negative cargo
    // posted as an abono; one sundry-creditor document per fortnight.
    const QStringList todas =
        ordenadasPoliza(lineasQuincena("Quincena 11", true) + lineasQuincena("Quincena 12", true) + lineasFiniquito());
    EXPECT_EQ(poliza("Asalariados"), todas);
    EXPECT_EQ(acreedores(), 2);
    EXPECT_EQ(p.fechaPoliza.date(), QDate(2024, 6, 30));
    EXPECT_EQ(p.totalNeto.toString(2), QStringLiteral("35601.50"));
    EXPECT_EQ(p.totalSueldo.toString(2), QStringLiteral("48000.00"));
    EXPECT_EQ(p.totalPercep.toString(2), QStringLiteral("50500.00"));
    EXPECT_TRUE(p.existe());

    // The assimilated entry of the same month is a second entry.
    PolizaNomina a;
    a.tipoNomina = QStringLiteral("Asimilados a Salarios");
    ASSERT_TRUE(genera(a)) << a.error.toStdString();
    const QString s = QStringLiteral("Semana Asimilados 24|6|2024-06-30|");
    EXPECT_EQ(poliza("Asimilados a Salarios"),
              ordenadasPoliza({QStringLiteral("Cargo 601.1 4000.00 ") + s, QStringLiteral("Abono 210.11 400.00 ") + s,
                               QStringLiteral("Abono 214.2 3600.00 ") + s}));
    EXPECT_EQ(poliza("Asalariados"), todas);

    // Generated again with stamped receipts only, the salaried entry is
    // replaced (its creditor documents too); the assimilated one stays.
    p.soloTimbradas = true;
    ASSERT_TRUE(genera(p)) << p.error.toStdString();
    EXPECT_EQ(poliza("Asalariados"), ordenadasPoliza(lineasQuincena("Quincena 11", true) +
                                                     lineasQuincena("Quincena 12", false) + lineasFiniquito()));
    EXPECT_EQ(acreedores(), 2);
    EXPECT_EQ(poliza("Asimilados a Salarios").size(), 3);
}

// A concept without its account leaves its amount out of the entry, which
// then does not balance: 22,500.00 × 2 + 3,000.00 = 48,000.00 charged against
// 160.00 a fortnight less; the entry is refused and nothing of it written.
TEST_F(PolizaNominaDb, AConceptWithoutItsAccountIsRefusedUnbalanced) {
    enlazaIMSS(false);
    PolizaNomina p;
    p.tipoNomina = QStringLiteral("Asalariados");
    p.soloTimbradas = false;
    EXPECT_FALSE(genera(p));
    EXPECT_TRUE(p.error.contains(QStringLiteral(" no cuadra: cargos 48000.00, abonos 47680.00")))
        << p.error.toStdString();
    EXPECT_TRUE(poliza("Asalariados").isEmpty());
}

TEST_F(PolizaNominaDb, RefusalsLeaveTheEarlierEntryWhole) {
    PolizaNomina p;
    p.tipoNomina = QStringLiteral("Asalariados");
    ASSERT_TRUE(genera(p)) << p.error.toStdString();
    const QStringList antes = poliza("Asalariados");
    const QStringList huellaAntes = huella();
    ASSERT_EQ(antes.size(), 15);

    // A write refused at each step in turn: removing the earlier entry (three
    // documents), a creditor document (two), the movement's lines.
    for (int n : {1, 3, 4, 5, 6}) {
        SCOPED_TRACE(n);
        PolizaNomina r;
        r.tipoNomina = p.tipoNomina;
        r.fallaEnEscritura = n;
        EXPECT_FALSE(genera(r));
        EXPECT_EQ(poliza("Asalariados"), antes);
        EXPECT_EQ(huella(), huellaAntes);
        EXPECT_EQ(acreedores(), 2);
    }
    // A linked account the company's chart lacks is named, before anything
    // is removed.
    PolizaNomina j;
    j.tipoNomina = p.tipoNomina;
    EXPECT_FALSE(genera(j, 2024, 7));
    EXPECT_EQ(j.error, QStringLiteral(" Faltan la(s) cuenta(s): 605.99 Bono especial. "));
    EXPECT_EQ(huella(), huellaAntes);
    // A pay period not registered as a nómina document stops the posting.
    PolizaNomina s;
    s.tipoNomina = p.tipoNomina;
    s.ejercicio = 2024;
    s.mes = 6;
    business().execute(QStringLiteral("DELETE FROM nominas WHERE nomperiodo = 'Quincena 12'"));
    nominas().conectaNominas();
    ASSERT_TRUE(s.lee());
    EXPECT_FALSE(s.genera());
    EXPECT_EQ(s.error, QStringLiteral("No se traspasó el periodo de nómina al sistema de contabilidad: Quincena 12"));
    EXPECT_EQ(poliza("Asalariados"), antes);
}

TEST_F(PolizaNominaDb, RunsAgainstANominaDatabaseOnAnotherServer) {
    if (pgServer2().isEmpty()) GTEST_SKIP() << "QV_TEST_PG2 no está definido";
    abreNomina(pgServer2());
    enlazaIMSS(true);
    PolizaNomina p;
    p.tipoNomina = QStringLiteral("Asalariados");
    ASSERT_TRUE(genera(p)) << p.error.toStdString();
    EXPECT_EQ(poliza("Asalariados").size(), 15);
}

}  // namespace
}  // namespace qv::test
