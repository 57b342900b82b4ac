// The invoice window opened with the carta porte complement on the demo firm,
// with the company's carta porte catalogues the captures choose from, a
// sender and an addressee, and helpers that fill the tab as a clerk does.
#pragma once

#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "parties/ReceptorCliente.h"
#include "pickers/ReceptorProducto.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/VentanaVentasFixture.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ClaveCatalogo.h"
#include "tests/support/Teclado.h"
#include "tests/support/TecladoRejilla.h"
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
        eligeEnLista(u->cbxTipoUbicacion, u->cbxTipoUbicacion->findText(QString::fromUtf8(tipo)));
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
        eligeClave(u->cbxBienesTransp, QString::fromLatin1(clave));
        eligeClave(u->cbxUnidadMerc, QStringLiteral("H87"));
        if (u->cbxUnidadPeso->currentIndex() <= 0) eligeClave(u->cbxUnidadPeso, QStringLiteral("KGM"));
        u->edtCantidadMerc->setText(QString::fromLatin1(cantidad));
        u->edtValorMerc->setText(QString::fromLatin1(valor));
        u->edtPesoKgMerc->setText(QString::fromLatin1(peso));
        u->edtPesoBruto->setText(QString::fromLatin1(bruto));
        u->edtPesoNeto->setText(QString::fromLatin1(neto));
        QTest::mouseClick(u->btnAgregarMerc, Qt::LeftButton);
    }

    // The freight line: the concept picked in the concept search (no code of
    // its own), sales subaccount 1, one unit at `precio`, the wording typed,
    // the first product key and unit, Agregar.
    void lineaFlete(TfrmAltaFacElecV33 *w, int idProducto, const char *concepto, const char *precio = "8500") {
        auto *u = w->ui.get();
        ProductoElegido p;
        p.origen = QStringLiteral("FacturaElec3");
        p.idProducto = idProducto;
        w->RecibeProducto(p);
        u->edtCuentaVenta->setText(QStringLiteral("1"));
        QTest::keyClick(u->edtCuentaVenta, Qt::Key_Return);
        escribeComoUsuario(u->edtCantidad, QStringLiteral("1"));
        escribeComoUsuario(u->edtPrecio, QString::fromLatin1(precio));
        u->mmoConcepto->setPlainText(QString::fromUtf8(concepto));
        u->cbxClaveProdServ->setCurrentIndex(1);
        u->cbxUniMedS->setCurrentIndex(1);
        QTest::mouseClick(u->btnAgregar, Qt::LeftButton);
    }

    // The truck as the clerk chooses it: permit TPAF01 and its number, the
    // C2 configuration (its plate and year come with it), the civil
    // liability insurer (and the cargo's when asked), the CTR004 trailer and
    // its plate, then operator 5 of figure 01 by its number and Enter.
    void autotransporte(TfrmAltaFacElecV33 *w, bool seguroCarga, const char *pesoBrutoVehiculo = nullptr) {
        auto *u = w->ui.get();
        eligeClave(u->cbxTipoPermSCTAuto, QStringLiteral("TPAF01"));
        u->edtNumPermSCTAuto->setText(QStringLiteral("SCT-4455"));
        eligeEnLista(u->cbxConfigAuto, indiceClave(u->cbxConfigAuto, QStringLiteral("C2")));
        if (pesoBrutoVehiculo) u->edtPesoBrutoVe->setText(QString::fromLatin1(pesoBrutoVehiculo));
        u->edtNomAsegRespCiv->setText(QStringLiteral("Seguros Sur"));
        u->edtNumPolizaRespCiv->setText(QStringLiteral("RC-100"));
        if (seguroCarga) {
            u->edtAsegCarga->setText(QStringLiteral("Seguros Norte"));
            u->edtPolCarga->setText(QStringLiteral("CG-200"));
        }
        eligeClave(u->cbxRemolque, QStringLiteral("CTR004"));
        u->edtPlacaRemolque->setText(QStringLiteral("REM001"));
        eligeClave(u->cbxFiguraTrans, QStringLiteral("01"));
        u->edtNumOperador->setText(QStringLiteral("5"));
        QTest::keyClick(u->edtNumOperador, Qt::Key_Return);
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
