// The stamping road every window writes its document through refuses a 4.0
// document that breaks a SAT validation rule before its seal is signed or
// anything is written: the message names the rule's key and the field.
#include "cfdi/TCFD.h"
#include "documents/TimbradoCFDI.h"
#include "tests/support/CasosReglasCfdi.h"
#include "tests/support/CfdiTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace qv::documents;

using namespace qv::test;

namespace {

// The document through the road's first seal and its writing, as a window
// does; MensajeError and whether the unstamped file was written.
struct Escrito {
    bool ok = false, archivo = false, firmado = false;
    QString mensaje;
};

Escrito escribe(const QByteArray &xml, const QString &nombre) {
    const SatCsd c = satCsd();
    QTemporaryDir dir;
    TimbradoCFDI::Opciones o = TimbradoCFDI::ParaFactura(QStringLiteral("4.0"), true);
    o.rutaCertificado = c.cer;
    o.rutaLlave = c.key;
    o.claveLlave = c.password;
    o.rutaSalida = dir.path();
    o.serieFolio = nombre;
    TimbradoCFDI road(o);
    TCFD cfd(cfdi40);
    Escrito e;
    if (!cfd.CargarBytes(xml)) {
        e.mensaje = QStringLiteral("(el motor no cargó el documento)");
        return e;
    }
    if (!road.SellarPrimero(cfd)) {
        e.mensaje = QStringLiteral("(primer sello) ") + road.MensajeError;
        return e;
    }
    e.ok = road.EscribirSinTimbrar(cfd);
    e.mensaje = road.MensajeError;
    e.archivo = !road.ArchivoXMLSinTimbrar.isEmpty() && QFile::exists(road.ArchivoXMLSinTimbrar);
    e.firmado = !cfd.FirmaPendiente() && !cfd.Comprobante->Get_Sello().isEmpty();
    return e;
}

}  // namespace

TEST(ReglasAntesDelSello, TheHandWrittenDocumentsAreSealedAndWritten) {
    for (const BaseCfdi base :
         {BaseCfdi::Ingreso, BaseCfdi::Pago, BaseCfdi::Global, BaseCfdi::ComercioExterior, BaseCfdi::CartaPorte}) {
        SCOPED_TRACE(int(base));
        const Escrito e = escribe(documentoBase(base), QStringLiteral("base"));
        EXPECT_TRUE(e.ok) << e.mensaje.toStdString();
        EXPECT_TRUE(e.archivo);
        EXPECT_TRUE(e.firmado);
    }
}

TEST(ReglasAntesDelSello, EachBrokenRuleStopsTheSealNamingItsKeyAndField) {
    for (const CasoRegla &caso : casosReglas()) {
        SCOPED_TRACE(caso.clave);
        const Escrito e = escribe(documentoDelCaso(caso), QLatin1String(caso.clave));
        EXPECT_FALSE(e.ok);
        EXPECT_FALSE(e.archivo) << "nothing is written";
        EXPECT_FALSE(e.firmado) << "the seal is never signed";
        EXPECT_TRUE(e.mensaje.contains(QLatin1String(caso.clave) + QStringLiteral(" ("))) << e.mensaje.toStdString();
        EXPECT_TRUE(e.mensaje.contains(QStringLiteral("no cumple las reglas de validación del SAT")))
            << e.mensaje.toStdString();
    }
}
