/*
 * Sets up the central data module in one pass: the endpoint is read from the settings, copied into
 * both connections, and the shared queries, procedure and in-memory tables get their texts and
 * columns. Nothing is opened or run here, so the connections must be opened before a query is
 * used. Movement numbers are then drawn on the business connection.
 */
#include "data/TdbmAdministrativo.h"

#include "platform/db/Numbering.h"
#include "platform/os/Settings.h"

TdbmAdministrativo *dbmAdministrativo = nullptr;

namespace {

// The database is always the central one, whatever the endpoint holds; moving to a firm's database
// is a later step.
void guardaEndpoint(qv::db::Connection &c, const qv::database::Endpoint &e) {
    c.setServer(e.server);
    c.setUser(e.user);
    c.setPassword(e.password);
    c.setDatabase(QString::fromLatin1(qv::db::CentralDatabase));
}

}  // namespace

qv::database::Endpoint TdbmAdministrativo::LeeEndpointCentral() {
    using qv::os::Settings;
    return {Settings::value(QStringLiteral("CENTRAL_SERVER")),
            Settings::value(QStringLiteral("CENTRAL_USER"), QStringLiteral("Brivandsa")),
            Settings::value(QStringLiteral("CENTRAL_PASSWORD"), QStringLiteral("KemVusq4817#"))};
}

TdbmAdministrativo::TdbmAdministrativo() : EndpointCentral(LeeEndpointCentral()) {
    guardaEndpoint(cnnAdministrativo, EndpointCentral);
    guardaEndpoint(cnnEmpresaLigada, EndpointCentral);

    qryBuscaUsuario.setSql(
        QStringLiteral("SELECT * FROM conta_general.vista_usuarios_contabilidad "
                       "WHERE nomusuario = :pNomUsuario AND estadoregistro = 'Activo'"));
    // Both months are inclusive and share one year: 1 and 3 give January to March, while 11 and 2
    // give no rows, so a span over New Year needs one run per year.
    qryContabilidad.setSql(
        QStringLiteral("SELECT * FROM vista_contabilidad "
                       "WHERE idcuentacontable = :pIDCuentaContable "
                       "AND year(fecha) = :pEjercicio "
                       "AND month(fecha) BETWEEN :pMesInicial AND :pMesFinal "
                       "AND idempresa = :pIDEmpresa "
                       "ORDER BY fecha"));
    stpTraspasoCatalogo.setProcedureName(QStringLiteral("stpTraspasoCatalogoPredefinido;1"));
    vtbCuentasPend.setColumns({QStringLiteral("idcuentacontable"), QStringLiteral("importe"),
                               QStringLiteral("tipomovimiento"), QStringLiteral("nomcuenta")});
    // Yields Capital1 to Capital9.
    QStringList capital;
    for (int i = 1; i <= 9; ++i) capital << QStringLiteral("Capital%1").arg(i);
    vtbCapital.setColumns(capital);
}

qint64 TdbmAdministrativo::SiguienteNumMovimiento() {
    return qv::db::Numbering::reserve(cnnAdministrativo, QStringLiteral("contabilidad"),
                                      QStringLiteral("nummovimiento"));
}
