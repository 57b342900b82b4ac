// The demo stamping service checks the seal over the SAT's original string
// also for a complement the program has no sequence of its own for (payroll
// 1.2): a document sealed over that string is stamped, and one whose payroll
// figures were changed after sealing is refused as a provider refuses it.
#include "tools/pacdemo/ServicioTimbradoDemo.h"

#include "cfdi/ClientePAC.h"
#include "cfdi/TSelloDigital.h"
#include "platform/crypto/Certificate.h"
#include "platform/crypto/PrivateKey.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

using namespace qv;

namespace {

// A fortnight's payroll receipt of the demo company (salary 6,185.55 taxed,
// holiday bonus 309.28 exempt: 6,494.83; ISR 614.82: Total 5,880.01).
// %1 the date, %2 the certificate's number, %3 the certificate.
const char *const kNomina =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<cfdi:Comprobante xmlns:cfdi="http://www.sat.gob.mx/cfd/4" xmlns:nomina12="http://www.sat.gob.mx/nomina12" )"
    R"(Version="4.0" Serie="N" Folio="7" Fecha="%1" Sello="" NoCertificado="%2" Certificado="%3" )"
    R"(SubTotal="6494.83" Descuento="614.82" Moneda="MXN" Total="5880.01" TipoDeComprobante="N" Exportacion="01" )"
    R"(MetodoPago="PUE" LugarExpedicion="26015">)"
    R"(<cfdi:Emisor Rfc="EKU9003173C9" Nombre="ESCUELA KEMPER URGATE" RegimenFiscal="601"/>)"
    R"(<cfdi:Receptor Rfc="XOJI740919U48" Nombre="INGRID XODAR JIMENEZ" DomicilioFiscalReceptor="76028" )"
    R"(RegimenFiscalReceptor="605" UsoCFDI="CN01"/>)"
    R"(<cfdi:Conceptos><cfdi:Concepto ClaveProdServ="84111505" Cantidad="1" ClaveUnidad="ACT" )"
    R"(Descripcion="Pago de nómina" ValorUnitario="6494.83" Importe="6494.83" Descuento="614.82" ObjetoImp="01"/>)"
    R"(</cfdi:Conceptos><cfdi:Complemento>)"
    R"(<nomina12:Nomina Version="1.2" TipoNomina="O" FechaPago="2026-12-15" FechaInicialPago="2026-12-01" )"
    R"(FechaFinalPago="2026-12-15" NumDiasPagados="15.000" TotalPercepciones="6494.83" TotalDeducciones="614.82">)"
    R"(<nomina12:Emisor RegistroPatronal="B5510768108"/>)"
    R"(<nomina12:Receptor Curp="XOJI740919MJCDMN09" NumSeguridadSocial="04078873454" )"
    R"(FechaInicioRelLaboral="2025-12-16" Antigüedad="P52W" TipoContrato="01" TipoRegimen="02" NumEmpleado="120" )"
    R"(RiesgoPuesto="1" PeriodicidadPago="04" SalarioDiarioIntegrado="431.86" ClaveEntFed="JAL"/>)"
    R"(<nomina12:Percepciones TotalSueldos="6494.83" TotalGravado="6185.55" TotalExento="309.28">)"
    R"(<nomina12:Percepcion TipoPercepcion="001" Clave="P001" Concepto="Sueldo" ImporteGravado="6185.55" )"
    R"(ImporteExento="0.00"/>)"
    R"(<nomina12:Percepcion TipoPercepcion="021" Clave="P021" Concepto="Prima vacacional" ImporteGravado="0.00" )"
    R"(ImporteExento="309.28"/></nomina12:Percepciones>)"
    R"(<nomina12:Deducciones TotalImpuestosRetenidos="614.82">)"
    R"(<nomina12:Deduccion TipoDeduccion="002" Clave="D002" Concepto="ISR" Importe="614.82"/>)"
    R"(</nomina12:Deducciones></nomina12:Nomina></cfdi:Complemento></cfdi:Comprobante>)";

QByteArray nominaSellada(const QByteArray &cambio = {}, const QByteArray &por = {}) {
    const test::SatCsd csd = test::satCsd();
    const crypto::Certificate cer = crypto::Certificate::fromDer(test::readFile(csd.cer));
    const crypto::PrivateKey llave =
        crypto::PrivateKey::fromEncryptedPkcs8(test::readFile(csd.key), csd.password.toUtf8());
    // An hour ago: inside the certificate's validity and the stamp's window.
    const QString fecha = QDateTime::currentDateTime().addSecs(-3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    const QByteArray sinSello =
        QString::fromUtf8(kNomina).arg(fecha, cer.serialText(), QString::fromLatin1(cer.base64Body())).toUtf8();
    const QString sello = SellarXml(sinSello, cfdi40, llave, tdSHA256);
    QByteArray xml = sinSello;
    xml.replace("Sello=\"\"", "Sello=\"" + sello.toLatin1() + '"');
    if (!cambio.isEmpty()) xml.replace(cambio, por);
    return xml;
}

QStringList timbraNomina(const pacdemo::ServicioTimbradoDemo &s, const QByteArray &xml) {
    const QStringList ajustes = {QStringLiteral("urlTimbrado=") + s.url(), QStringLiteral("urlCancelado=") + s.url(),
                                 QStringLiteral("userId=DEMO"), QStringLiteral("userPass=DEMO"),
                                 QStringLiteral("emisorRFC=EKU9003173C9")};
    QString respuesta, peticion, base64;
    return TimbrarCFDI(QString::fromUtf8(xml), ajustes, respuesta, peticion, base64);
}

}  // namespace

TEST(CadenaDelServicio, APayrollReceiptIsStampedAndItsChangedFiguresRefused) {
    QTemporaryDir carpeta;
    pacdemo::ServicioTimbradoDemo servicio(pacdemo::OpcionesServicio{carpeta.path(), 0});

    const QStringList r = timbraNomina(servicio, nominaSellada());
    EXPECT_EQ(ValorDeLista(r, QStringLiteral("uuid")).size(), 36) << r.join(u'\n').toStdString();

    // The exempt bonus raised after sealing: only the payroll complement's
    // part of the string changes, and the seal no longer holds.
    const QStringList cambiada = timbraNomina(servicio, nominaSellada("ImporteExento=\"309.28\"", "ImporteExento=\"390.28\""));
    EXPECT_EQ(ValorDeLista(cambiada, QStringLiteral("code")), QLatin1String(pacdemo::codigo::SelloInvalido))
        << cambiada.join(u'\n').toStdString();
    EXPECT_TRUE(ValorDeLista(cambiada, QStringLiteral("uuid")).isEmpty());
}
