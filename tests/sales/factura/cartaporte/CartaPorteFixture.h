// The invoice window opened with the carta porte complement on the demo firm,
// with the company's carta porte catalogues the captures choose from, a
// sender and an addressee, and helpers that fill the tab as a clerk does.
#pragma once

#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "parties/ReceptorCliente.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/shell/ShellFixture.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace qv::test {
QString satPath(const QString &relative);

class CartaPorteTest : public VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaVentana<TfrmAltaFacElecV33>();
        if (HasFatalFailure()) return;
        // The capture and the records are looked at; the document only where a test asks for it.
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        // The carta porte invoice is a CFDI 3.3: the company's series is of that version.
        sqlFirm(QStringLiteral("UPDATE \"empresas folios\" SET version = '3.3' WHERE nomcomprobante = 'Factura CFD'"));
        catalogos();
    }
    void TearDown() override {
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacElecV33::FallaGuardado = nullptr;
        TfrmAltaFacElecV33::GenerarDocumento = &TfrmAltaFacElecV33::DocumentoCFDI;
        ShellTest::TearDown();
    }

    // The company's carta porte catalogues beside the demo's goods keys: one
    // weight unit, a permit type, a vehicle configuration with its plate and
    // year, a trailer type.
    void catalogos() {
        sqlFirm(QStringLiteral("INSERT INTO \"catcp clave unidad peso empresa\" (idempresa, idcatcpclaveunidadpeso, "
                               "claveunidad, nomunidad) VALUES (1, 1, 'KGM', 'Kilogramo')"));
        ASSERT_GT(func->AltaCatCPTipoPermisoEmp(QStringLiteral("TPAF01")), 0) << func->MensajeError.toStdString();
        ASSERT_GT(func->AltaCatCPConfigAutotransporteEmp(QStringLiteral("C2"), QStringLiteral("ABC1234"), 2020), 0)
            << func->MensajeError.toStdString();
        ASSERT_GT(func->AltaCatCPSubtipoRemEmp(QStringLiteral("CTR004")), 0) << func->MensajeError.toStdString();
    }

    TfrmAltaFacElecV33 *abre() {
        frmMenuPublico->ItemClick(QStringLiteral("mniFacElecV33CartaPorte"));
        return frmAltaFacElecV33;
    }

    // Customer 2 (a company) with PUE, transfer and G03, as the clerk
    // chooses them.
    void cliente(TfrmAltaFacElecV33 *w) {
        eligeCliente2(w, false);
    }

    // A sender or addressee of the company, handed back as the customer
    // dialogs do for a carta porte location.
    ClienteDevuelto persona(const QString &tipo, const QString &rfc, const QString &nombre, int numero) {
        const qint64 pais = uno(QStringLiteral("SELECT idcatpais FROM \"cat pais\" WHERE cvepais = 'MEX'"));
        const qint64 estado = uno(QStringLiteral("SELECT idcatestado FROM \"cat estado\" WHERE cvepais = 'MEX' "
                                                 "AND cveestado = 'JAL'"));
        const bool existe = uno(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE numcliente = %1 AND tipocliente = '%2'")
                                    .arg(numero)
                                    .arg(tipo)) > 0;
        db::Query i(firm(), QStringLiteral(
                                "INSERT INTO clientes (idempresa, numcliente, idmoneda, nomcliente, rfc, domicilio, "
                                "numexterior, colonia, codigopostal, localidad, delegacion, estado, pais, tipocliente, "
                                "idcatestado, idcatpais) VALUES (1, :n, 1, :nombre, :rfc, 'Av. Vallarta', '100', "
                                "'Centro', 44100, 'Guadalajara', 'Guadalajara', 'Jalisco', 'México', :tipo, :e, :p)"));
        i.bind(QStringLiteral("n"), numero);
        i.bind(QStringLiteral("nombre"), nombre);
        i.bind(QStringLiteral("rfc"), rfc);
        i.bind(QStringLiteral("tipo"), tipo);
        i.bind(QStringLiteral("e"), estado);
        i.bind(QStringLiteral("p"), pais);
        if (!existe) i.exec();
        db::Query q(firm(), QStringLiteral("SELECT * FROM vista_clientes_datos_completos WHERE numcliente = :n "
                                           "AND tipocliente = :tipo"));
        q.bind(QStringLiteral("n"), numero);
        q.bind(QStringLiteral("tipo"), tipo);
        q.open();
        ClienteDevuelto c;
        c.origen = QStringLiteral("FacturaElec3");
        c.esUbicacionCP = true;
        c.tipoCliente = tipo;
        c.numCliente = numero;
        c.rfcCliente = rfc;
        c.nomCliente = nombre;
        if (q.eof()) return c;
        c.idCliente = int(q.field(QStringLiteral("idcliente")).asInt64());
        for (const QString &n : q.fieldNames()) c.fila.insert(n, q.field(n).value());
        return c;
    }

    // A location captured and added through the tab.
    void ubicacion(TfrmAltaFacElecV33 *w, const char *tipo, const ClienteDevuelto &p, const char *fecha,
                   const char *hora = "", const char *distancia = "") {
        auto *u = w->ui.get();
        u->cbxTipoUbicacion->setCurrentIndex(u->cbxTipoUbicacion->findText(QString::fromUtf8(tipo)));
        w->cbxTipoUbicacionChange();
        w->RecibeCliente(p);
        u->edtFechaSalLlega->setText(QString::fromLatin1(fecha));
        u->edtHoraSalLlega->setText(QString::fromLatin1(hora));
        u->edtDistRec->setText(QString::fromLatin1(distancia));
        QTest::mouseClick(u->btnAgregarUbicacion, Qt::LeftButton);
    }

    // A goods line captured and added through the tab.
    void mercancia(TfrmAltaFacElecV33 *w, const char *clave, const char *cantidad, const char *peso,
                   const char *bruto = "", const char *neto = "", const char *valor = "1500") {
        auto *u = w->ui.get();
        u->cbxBienesTransp->setCurrentIndex(w->cbxCveBienesTransp.indexOf(QString::fromLatin1(clave)));
        u->cbxUnidadMerc->setCurrentIndex(w->cbxCveUnidadMerc.indexOf(QStringLiteral("H87")));
        if (u->cbxUnidadPeso->currentIndex() <= 0)
            u->cbxUnidadPeso->setCurrentIndex(w->cbxCveUnidadPeso.indexOf(QStringLiteral("KGM")));
        u->edtCantidadMerc->setText(QString::fromLatin1(cantidad));
        u->edtValorMerc->setText(QString::fromLatin1(valor));
        u->edtPesoKgMerc->setText(QString::fromLatin1(peso));
        u->edtPesoBruto->setText(QString::fromLatin1(bruto));
        u->edtPesoNeto->setText(QString::fromLatin1(neto));
        QTest::mouseClick(u->btnAgregarMerc, Qt::LeftButton);
    }

    // An operator of the company's transport figures.
    int operador(int numero, const QString &interior, const QString &referencia) {
        Tfunc::FiguraTransporte f;
        f.idCatCPFiguraTransporte =
            int(uno(QStringLiteral("SELECT idcacpfiguratransporte FROM \"catcp figuratransporte\" "
                                   "WHERE clavefiguratrans = '01'")));
        f.numFigura = numero;
        f.rfcFigura = QStringLiteral("VAAM130719H60");
        f.nombreFigura = QStringLiteral("Mario Vargas");
        f.numLicencia = QStringLiteral("LIC-778");
        f.calle = QStringLiteral("Juárez");
        f.numExterior = QStringLiteral("12");
        f.numInterior = interior;
        f.colonia = QStringLiteral("Centro");
        f.localidad = QStringLiteral("Zapopan");
        f.municipio = QStringLiteral("Zapopan");
        f.estado = QStringLiteral("Jalisco");
        f.codigoPostal = QStringLiteral("45100");
        f.referencia = referencia;
        f.idCatPais = int(uno(QStringLiteral("SELECT idcatpais FROM \"cat pais\" WHERE cvepais = 'MEX'")));
        return func->AltaFiguraTransporte(f);
    }

};

}  // namespace qv::test
