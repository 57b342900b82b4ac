#pragma once
// The demo firm's account at the local test provider server, for the
// waybill's stamping tests: its first and second addresses are two paths of
// the server.  The account's password is the one the server takes; a real
// installation keeps it enciphered in the folio settings.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/os/StoredPassword.h"
#include "documents/TimbradoCFDI.h"
#include "tests/support/ServidorPrueba.h"

namespace qv::test {

inline const QString kClavePACPrueba = QStringLiteral("b9ec2afa3361a59af4b4d102d3f704eabdf097d4");

inline void cuentaPACPrueba(qv::documents::TimbradoCFDI::Opciones &o, const prueba::ServidorPrueba &servidor) {
    o.nomPAC = QStringLiteral("Facturación Moderna");
    o.rfcEmpresa = QStringLiteral("EKU9003173C9");
    o.userIDPAC = QStringLiteral("UsuarioPruebasWS");
    o.userPassPAC = kClavePACPrueba;
    o.urlTimbrado = servidor.url(QStringLiteral("/primera"));
    o.urlTimbradoResp = servidor.url(QStringLiteral("/segunda"));
}

// The same account stored in the firm's folio settings the waybill reads
// (its invoice series) as the company window stores it: the password enciphered.
inline void cuentaPACGuardada(qv::db::Connection &firma, const prueba::ServidorPrueba &servidor) {
    qv::db::Query q(firma, QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', "
                                          "userid = 'UsuarioPruebasWS', userpass = :p, urltimbrado = :u, "
                                          "urltimbradoresp = :r WHERE nomcomprobante = 'Factura CFD'"));
    q.bind(QStringLiteral("p"), qv::os::StoredPassword::forStorage(kClavePACPrueba));
    q.bind(QStringLiteral("u"), servidor.url(QStringLiteral("/primera")));
    q.bind(QStringLiteral("r"), servidor.url(QStringLiteral("/segunda")));
    q.exec();
}

}  // namespace qv::test
