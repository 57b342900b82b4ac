// The checks of a note before its save, as one table: each case changes one
// thing of a valid credit note of 200.00 at 16 % applied to one peso invoice
// and names the sentence it must give and the field it sends the clerk to.
#include "documents/ValidacionNota.h"
#include "platform/money/AmountText.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qv;
using namespace qv::documents;

namespace {

// Exercises revisaNota on plain structures, with no window involved. renglon() gives a sound
// invoice line and valida() a sound note around it; each case spoils a fresh copy and compares the
// sentence and the field returned. Amounts are written as text and converted here, so cents such
// as 0.01 stay exact. The last test covers several faults at once, an empty row and a charge note.
Currency importe(const char *texto) {
    return importeDeTexto(QString::fromLatin1(texto));
}

// Every figure agrees with the others: 172.41 x 16 % = 27.5856, rounded to 27.59, and 172.41 +
// 27.59 = 200.00, within the balance of 500.00. The invoice's date falls before the note's.
// Altering one of them without its partners brings in another sentence, so the cases below depend
// on these values.
RenglonNota renglon() {
    RenglonNota f;
    f.numFactura = QStringLiteral("A1020");
    f.idFactura = 10;
    f.idCuenta = 3;
    f.fechaFactura = QDate(2026, 6, 1);
    f.totalFactura = importe("1000");
    f.saldoFactura = importe("500");
    // The amount applied and the line's total are separate fields that must match; one case below
    // moves them apart.
    f.aplicado = f.total = importe("200");
    f.subtotal = importe("172.41");
    f.iva = importe("27.59");
    f.tasa = importe("16");
    f.idMoneda = 1;
    f.tipoMoneda = QStringLiteral("Pesos");
    return f;
}

// Header amounts repeat those of its only line. Fields left alone keep their defaults, which
// describe a credit note to a customer with nothing left to apply; the cases for a supplier and
// for a charge note have to switch cliente and credito off.
CapturaNota valida() {
    CapturaNota n;
    n.tipoNota = QStringLiteral("Crédito");
    n.numero = 12;
    n.fecha = QDate(2026, 6, 20);
    n.idPersona = 5;
    n.idCuentaIVA = 9;
    n.subtotal = importe("172.41");
    n.iva = importe("27.59");
    n.total = importe("200");
    n.renglones = {renglon()};
    return n;
}

TEST(ValidacionNota, EachCheckGivesItsSentenceAndField) {
    // The unchanged note must pass first; otherwise a sentence found below could not be put down
    // to the case's change.
    EXPECT_TRUE(revisaNota(valida()).ok()) << revisaNota(valida()).mensaje.toStdString();
    // foco is Ninguno for the sentences that send the clerk to no particular field, among them
    // those about the lines.
    struct Caso {
        const char *que;
        std::function<void(CapturaNota &)> cambia;
        QString mensaje;
        CampoNota foco;
    };
    const Caso casos[] = {
        {"sin número", [](CapturaNota &n) { n.numero = 0; }, QStringLiteral("Indique el número de la nota. "),
         CampoNota::Numero},
        {"sin fecha", [](CapturaNota &n) { n.fecha = QDate(); }, QStringLiteral("Indique la fecha de la nota. "),
         CampoNota::Dia},
        {"mes cerrado", [](CapturaNota &n) { n.periodoCerrado = QStringLiteral("El mes de junio está cerrado. "); },
         QStringLiteral("El mes de junio está cerrado. "), CampoNota::Ejercicio},
        {"sin cuenta de iva", [](CapturaNota &n) { n.idCuentaIVA = 0; },
         QStringLiteral("No está seleccionada la cuenta de iva. "), CampoNota::Tasa},
        {"sin cliente", [](CapturaNota &n) { n.idPersona = 0; }, QStringLiteral("No está seleccionado el cliente. "),
         CampoNota::Persona},
        {"sin proveedor",
         [](CapturaNota &n) {
             // Without this switch the same missing id would be reported as a missing customer.
             n.cliente = false;
             n.idPersona = 0;
         },
         QStringLiteral("No está seleccionado el proveedor. "), CampoNota::Persona},
        {"saldo por aplicar", [](CapturaNota &n) { n.saldoPorAplicar = importe("0.01"); },
         QStringLiteral("Debe aplicarse el total de la nota a las facturas. "), CampoNota::Ninguno},
        {"total descuadrado", [](CapturaNota &n) { n.total = importe("200.01"); },
         QStringLiteral("Las operaciones no concuerdan. "), CampoNota::Ninguno},
        {"sin concepto", [](CapturaNota &n) { n.renglones[0].idCuenta = 0; },
         QStringLiteral("Debe indicarse el concepto del Crédito. "), CampoNota::Ninguno},
        {"dos monedas",
         [](CapturaNota &n) {
             RenglonNota d = renglon();
             d.idMoneda = 2;
             d.tipoMoneda = QStringLiteral("Dólares");
             // A rate is given so that the mix of currencies is the only fault; the next case
             // leaves it out and gets the sentence about the rate.
             d.tipoCambio = importe("20");
             d.saldoFactura = importe("1000");
             n.renglones.push_back(d);
         },
         QStringLiteral("Todas las facturas deben tener el mismo tipo de moneda, verifique. "), CampoNota::Ninguno},
        {"dólares sin tipo de cambio",
         [](CapturaNota &n) {
             n.renglones[0].idMoneda = 2;
             n.renglones[0].tipoMoneda = QStringLiteral("Dólares");
         },
         QStringLiteral("No se encontró el tipo de cambio de la facura: A1020. "), CampoNota::Ninguno},
        {"iva sin tasa", [](CapturaNota &n) { n.renglones[0].tasa = Currency(); },
         QStringLiteral("Debe indicarse el porcentaje de iva. "), CampoNota::Ninguno},
        {"factura sin total", [](CapturaNota &n) { n.renglones[0].totalFactura = Currency(); },
         QStringLiteral("Debe indicarse el total de la factura. "), CampoNota::Ninguno},
        {"detalle descuadrado", [](CapturaNota &n) { n.renglones[0].iva = importe("27.58"); },
         QStringLiteral("Las operaciones del detalle no concuerdan. "), CampoNota::Ninguno},
        {"detalle distinto de lo aplicado",
         [](CapturaNota &n) {
             n.renglones[0].total = importe("199");
             // Lowered together with the total, so the line still adds up, 171.41 + 27.59 =
             // 199.00, and only differs from the 200.00 applied.
             n.renglones[0].subtotal = importe("171.41");
         },
         QStringLiteral("El total del detalle debe ser igual al del Crédito. "), CampoNota::Ninguno},
        {"crédito sobre el saldo", [](CapturaNota &n) { n.renglones[0].saldoFactura = importe("199.99"); },
         QStringLiteral("La cantidad de crédito supera el saldo de la factura: Fila = 1. "), CampoNota::Ninguno},
        {"sin factura", [](CapturaNota &n) { n.renglones[0].idFactura = 0; },
         QStringLiteral("Capture el número de factura: Fila = 1. "), CampoNota::Ninguno},
        {"factura sin fecha", [](CapturaNota &n) { n.renglones[0].fechaFactura = QDate(); },
         QStringLiteral("Debe indicarse la fecha de la factura. "), CampoNota::Ninguno},
        {"factura posterior", [](CapturaNota &n) { n.renglones[0].fechaFactura = QDate(2026, 6, 21); },
         QStringLiteral("La fecha de las facturas debe ser menor a la de la nota: Fila = 1. "), CampoNota::Ninguno},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.que);
        // A new copy for each case, so no change reaches the next one.
        CapturaNota n = valida();
        k.cambia(n);
        const RevisionNota r = revisaNota(n);
        // Exact equality also catches a second sentence added by a check that should have stayed
        // quiet.
        EXPECT_EQ(r.mensaje, k.mensaje);
        EXPECT_EQ(r.foco, k.foco);
    }
}

TEST(ValidacionNota, ChecksAddUpAndRowsWithoutAmountDoNotCount) {
    CapturaNota n = valida();
    n.numero = 0;
    n.idPersona = 0;
    RenglonNota vacio;  // a row left empty takes no part
    n.renglones.push_back(vacio);
    const RevisionNota r = revisaNota(n);
    // Sentences are joined in the order of the checks, number before customer, whatever order the
    // faults were made in.
    EXPECT_EQ(r.mensaje, QStringLiteral("Indique el número de la nota. No está seleccionado el cliente. "));
    // With two faults the field of the later check wins: Persona, not Numero.
    EXPECT_EQ(r.foco, CampoNota::Persona);
    // The currency is still reported when the note is refused, and it comes from the line with an
    // amount; the empty row neither changes it nor counts as a second currency.
    EXPECT_EQ(r.idMoneda, 1);
    EXPECT_EQ(r.tipoMoneda, QStringLiteral("Pesos"));
    // A charge note does not compare the invoice's balance.
    CapturaNota cargo = valida();
    cargo.credito = false;
    cargo.tipoNota = QStringLiteral("Cargo");
    // A balance of zero against 200.00 applied would be refused on a credit note, as 199.99 is
    // above.
    cargo.renglones[0].saldoFactura = Currency();
    EXPECT_TRUE(revisaNota(cargo).ok()) << revisaNota(cargo).mensaje.toStdString();
}

}  // namespace
