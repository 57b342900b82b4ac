// The named forms of the ledger postings write what their positional forms
// write: every column of the line, one line with every value set and one
// with the neutral ones left alone.
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/Query.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/FilasContables.h"
#include "tests/support/LibrosCuadran.h"

using qv::Currency;
using qv::Rate;

namespace {

class MovimientoContableForma : public qv::test::TfuncDb {
protected:
    // Every column of the movement's lines but its own numbers, in order.
    QStringList lineasMovimiento(int numMovimiento) {
        return qv::test::filasDelMovimiento(business(), numMovimiento, u'|');
    }
};

TEST_F(MovimientoContableForma, TheNamedFormWritesWhatThePositionalFormWrites) {
    qv::test::librosRotosAProposito(
        "asienta líneas sueltas por el procedimiento de asientos, sin contrapartida, importes de cuatro decimales, "
        "para lo que prueba");
    const QDateTime fecha(QDate(2024, 5, 20), QTime(12, 30, 15));
    Tfunc::MovimientoContable m;
    m.idEmpresa = 1;
    m.numMovimiento = 901;
    m.tipoMovimiento = QStringLiteral("Cargo");
    m.idCuentaContable = 10;
    m.importe = Currency::fromString(QStringLiteral("1234.5678"));
    m.idDocumento = 7;
    m.documento = QStringLiteral("Fac");
    m.idDocumentoRef = 8;
    m.documentoRef = QStringLiteral("Dep");
    m.tipoPoliza = QStringLiteral("CDO");
    m.numPoliza = 44;
    m.fecha = fecha;
    m.ejercicio = 2024;
    m.mes = 5;
    m.idRFC = 3;
    m.descripcion = QStringLiteral("Factura: 44");
    m.porcIVA = Currency(16);
    m.esExenta = true;
    m.numDocumento = QStringLiteral("A44");
    m.numDocumentoRef = QStringLiteral("D8");
    m.idPoliza = 5;
    m.idPolizaDet = 6;
    m.idPolizaDoc = 9;
    m.referencia = QStringLiteral("ref");
    m.tipoCambio = Rate::fromString(QStringLiteral("17.1234"));
    m.documentoDet = QStringLiteral("Det");
    m.idDocumentoDet = 11;
    m.documentoRef2 = QStringLiteral("Ref2");
    m.idDocumentoRef2 = 12;
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta52(f().Conexion());
    ASSERT_GT(f().AltaContabilidad(m), 0) << f().MensajeError.toStdString();
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta53(f().Conexion());
    ASSERT_GT(f().AltaContabilidad(1, 902, m.tipoMovimiento, m.idCuentaContable, m.importe, m.idDocumento, m.documento,
                                   m.idDocumentoRef, m.documentoRef, m.tipoPoliza, m.numPoliza, fecha, m.ejercicio,
                                   m.mes, m.idRFC, m.descripcion, m.porcIVA, m.esExenta, m.numDocumento,
                                   m.numDocumentoRef, m.idPoliza, m.idPolizaDet, m.idPolizaDoc, m.referencia,
                                   m.tipoCambio, m.documentoDet, m.idDocumentoDet, m.documentoRef2, m.idDocumentoRef2),
              0)
        << f().MensajeError.toStdString();
    EXPECT_EQ(lineasMovimiento(901), lineasMovimiento(902));
    ASSERT_EQ(lineasMovimiento(901).size(), 1);

    // Only what a sale's line states: the rest stays neutral.
    Tfunc::MovimientoContable s;
    s.idEmpresa = 1;
    s.numMovimiento = 903;
    s.tipoMovimiento = QStringLiteral("Abono");
    s.idCuentaContable = 20;
    s.importe = Currency(100);
    s.fecha = fecha;
    s.ejercicio = 2024;
    s.mes = 5;
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta73(f().Conexion());
    ASSERT_GT(f().AltaContabilidad(s), 0) << f().MensajeError.toStdString();
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta74(f().Conexion());
    ASSERT_GT(f().AltaContabilidad(1, 904, s.tipoMovimiento, 20, s.importe, 0, QString(), 0, QString(), QString(), 0,
                                   fecha, 2024, 5, 0, QString(), Currency(), false, QString(), QString(), 0, 0, 0,
                                   QString(), Rate(), QString(), 0, QString(), 0),
              0)
        << f().MensajeError.toStdString();
    EXPECT_EQ(lineasMovimiento(903), lineasMovimiento(904));

    // The batch posting's named form, against its positional form.
    const std::vector<Tfunc::PartidaContable> partidas = {
        {QStringLiteral("Cargo"), 10, Currency(116), Currency(), Rate()},
        {QStringLiteral("Abono"), 20, Currency(100), Currency(16), Rate::fromString(QStringLiteral("1"))},
        {QStringLiteral("Abono"), 30, Currency(16), Currency(), Rate()}};
    Tfunc::EncabezadoPartidas e;
    e.idEmpresa = 1;
    e.numMovimiento = 905;
    e.idDocumento = 7;
    e.documento = QStringLiteral("Fac");
    e.tipoPoliza = QStringLiteral("CDO");
    e.numPoliza = 44;
    e.fecha = fecha;
    e.ejercicio = 2024;
    e.mes = 5;
    e.idRFC = 3;
    e.descripcion = QStringLiteral("Factura: 44");
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta98(f().Conexion());
    ASSERT_EQ(f().AltaContabilidadPartidas(e, partidas), 3) << f().MensajeError.toStdString();
    // Test data written line by line: each line alone is an entry that does not balance, on purpose.
    qv::procedures::DescuadreDeliberado lineaSuelta99(f().Conexion());
    ASSERT_EQ(f().AltaContabilidadPartidas(1, 906, 7, e.documento, e.tipoPoliza, 44, fecha, 2024, 5, 3, e.descripcion,
                                           partidas),
              3)
        << f().MensajeError.toStdString();
    EXPECT_EQ(lineasMovimiento(905), lineasMovimiento(906));
}

}  // namespace
