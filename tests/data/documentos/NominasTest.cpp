// Nómina documents: a period registered once, payments up to the total, the
// total's update.
#include "tests/data/documentos/DocumentosFixture.h"

using qv::Currency;
using qv::test::money;

namespace {

// Periods and payments go in through the document procedures, and what is still owed is read from
// the view.
class Nominas : public qv::test::DocumentosDb {
protected:
    // Only `numero` tells periods apart here, since the year, the 5 and the payroll type are
    // fixed; the same number twice is a duplicate whatever its total.
    int periodo(int numero, const char *total, const char *pagado = "0") {
        return f().AltaNominas(1, 1, 2024, 5, QStringLiteral("ASALARIADOS"), numero,
                               QStringLiteral("Quincena %1").arg(numero), money(total), qv::test::FechaPago,
                               100 + numero, 200 + numero, money(pagado), QStringLiteral("prueba"));
    }
    // `saldo` is the balance as the caller states it; the helper does not look it up.
    int pago(int id, const char *importe, const char *saldo) {
        return f().AltaNominaRegistro(id, QStringLiteral("Pagado"), qv::test::FechaPago, QStringLiteral("Abono"),
                                      QStringLiteral("Cheque"), money(importe), Currency(), money(saldo), Currency(), 7,
                                      0, 0, QStringLiteral("prueba"));
    }
    qint64 saldo(int id) {
        return scalar(QStringLiteral("SELECT saldoapagar FROM vista_nominas_datos_principales WHERE idnomina = :n"),
                      {{"n", id}});
    }
};

TEST_F(Nominas, PeriodsPaymentsAndTotals) {
    const int id = periodo(1, "25000.5");
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Refused although the total differs, and the first record stays the only one.
    EXPECT_EQ(periodo(1, "1"), -249);
    EXPECT_EQ(f().MensajeError.toStdString(), "Ya está agregado ese periodo de nómina en el sistema. ");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nominas WHERE numperiodo = 1")), 1);

    EXPECT_GT(pago(id, "25000.5", "25000.5"), 0);
    // The payment went in and this text is set all the same, so success must be judged by the
    // returned id.
    EXPECT_EQ(f().MensajeError.toStdString(), "Error desconocido. No se insertó el registro del periodo de nómina. ");
    EXPECT_EQ(pago(id, "0.0001", "0"), -251);  // nothing left to pay
    EXPECT_EQ(f().MensajeError.toStdString(), "No se pudo insertar el registro de la nomina. ");
    EXPECT_EQ(pago(999999, "1", "1"), -250);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"nominas registro\" WHERE idnomina = :n"), {{"n", id}}), 1);

    // A period registered half paid owes the rest.
    const int otro = periodo(2, "1000", "400");
    ASSERT_GT(otro, 0) << f().MensajeError.toStdString();
    // 1000 less the 400 already paid leaves 600; one ten-thousandth more is refused, and exactly
    // 600 settles it.
    EXPECT_EQ(pago(otro, "600.0001", "600"), -251);
    EXPECT_GT(pago(otro, "600", "600"), 0);
    EXPECT_EQ(saldo(otro), 0);

    EXPECT_EQ(f().ActualizaTotalNomina(id, money("26000")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT totalpagar FROM nominas WHERE idnomina = :n"), {{"n", id}}),
              money("26000").raw());
    // The new total reopens the settled period: 26000 less the 25000.5 paid leaves 999.5.
    EXPECT_EQ(saldo(id), money("999.5").raw());
    // With no such period the update returns 0, not a negative code.
    EXPECT_EQ(f().ActualizaTotalNomina(999999, money("1")), 0);
}

}  // namespace
