#pragma once

// The SAT-service windows on the demo firm, talking to a local stand-in of
// the stamping provider.

#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ServidorPrueba.h"

#include <QPointer>
#include <QTest>
#include <functional>
#include <map>

namespace qv::test {

// From the CFDI test support (its header cannot join the data fixture's, both
// teach gtest to print texts): file helpers and the SAT's test seal
// certificates.
QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);
struct SatCsd {
    QString cer;
    QString key;
    QString password;
};
SatCsd satCsd(const QString &folder = QStringLiteral("EKU9003173C9"));

class ServiciosSat : public Facturas {
protected:
    void SetUp() override {
        Facturas::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().RFCEmpresa = QStringLiteral("EKU9003173C9");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        // A silent provider gives up after five seconds: one second was too
        // short for the answers that do come when the machine is busy (the
        // server's thread had not read the request yet).
        qputenv("QUORVANTA_PAC_TIMEOUT", "5");
        servidor = std::make_unique<prueba::ServidorPrueba>([this](const prueba::PeticionHttp &p) {
            const QString uuid = prueba::valorDePeticion(p, QStringLiteral("UUID"));
            const auto it = respuestas.find(uuid);
            return it != respuestas.end() ? it->second : prueba::respuestaFalla(QStringLiteral("806"),
                                                                                 QStringLiteral("UUID no encontrado"));
        });
        // The company stamps its invoices with the provider the windows talk to.
        exec(QStringLiteral("UPDATE \"empresas folios\" SET nompac = :p, urltimbrado = :u, userid = 'usuario', "
                            "userpass = 'clave' WHERE idempresa = 1 AND nomcomprobante = 'Factura CFD'"),
             {{"p", QStringLiteral("Facturación Moderna")}, {"u", servidor->url()}});
        idFolio = int(uno("SELECT MIN(idempresafolio) FROM \"empresas folios\" WHERE idempresa = 1 "
                          "AND nomcomprobante = 'Factura CFD'"));
        menu = new QWidget;
    }
    void TearDown() override {
        if (ventana) delete ventana.data();
        delete menu;
        servidor.reset();
        qunsetenv("QUORVANTA_PAC_TIMEOUT");
        dlg.reset();
        Facturas::TearDown();
    }
    void exec(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.exec();
    }
    TdbmAdministrativo &dbm() { return *dbmAdministrativo; }

    // A stamped customer invoice of the demo firm: series T, that number,
    // stamped by the company's provider (empty uuid: never stamped).
    int factura(qint64 numero, const QString &uuid, const char *serie = "T", const QString &rfc = {}) {
        Tfunc::FacturaMaestro m = maestro(numero, serie);
        m.nomCliente = QStringLiteral("CLIENTE DEL CFDI");
        m.rfcCliente = rfc.isEmpty() ? QStringLiteral("XEXX010101000") : rfc;
        m.uuid = uuid;
        const int id = f().AltaFacturaMaestroElec(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        if (!uuid.isEmpty()) {
            EXPECT_GT(f().AltaFacturaTimbrado(id, 1, idFolio, QStringLiteral("4.0"), uuid,
                                              QStringLiteral("2024-05-20T10:31:00"), QStringLiteral("sello"),
                                              QStringLiteral("00001"), QStringLiteral("sellosat")),
                      0)
                << f().MensajeError.toStdString();
        }
        return id;
    }
    QString estado(int idFactura) {
        return texto("SELECT estadofactura FROM facturas WHERE idfactura = :f", {{"f", idFactura}});
    }

    // Opens a window as the menu does.
    template <class T>
    T *abre(const char *clase, const char *titulo) {
        ventana = qv::shell::VentanasRegistro::abre(QString::fromLatin1(clase), menu, QString::fromUtf8(titulo));
        return dynamic_cast<T *>(ventana.data());
    }
    QStringList uuidsPedidos() const {
        QStringList r;
        for (const prueba::PeticionHttp &p : servidor->peticiones())
            r << prueba::valorDePeticion(p, QStringLiteral("UUID"));
        return r;
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<prueba::ServidorPrueba> servidor;
    // The provider's answer for each UUID (set before the requests go out).
    std::map<QString, prueba::RespuestaHttp> respuestas;
    int idFolio = 0;
    QWidget *menu = nullptr;
    QPointer<QWidget> ventana;
};

inline QString uuidDePrueba(int n) {
    return QStringLiteral("AAAAAAAA-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

}  // namespace qv::test
