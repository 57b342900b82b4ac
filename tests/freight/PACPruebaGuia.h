#pragma once
// The demo firm's account at the local test provider server, for the
// waybill's stamping tests: its first and second addresses are two paths of
// the server.
#include "sales/TimbradoCFDI.h"
#include "tests/support/ServidorPrueba.h"

namespace qv::test {

inline void cuentaPACPrueba(TimbradoCFDI::Opciones &o, const prueba::ServidorPrueba &servidor) {
    o.nomPAC = QStringLiteral("Facturación Moderna");
    o.rfcEmpresa = QStringLiteral("EKU9003173C9");
    o.userIDPAC = QStringLiteral("UsuarioPruebasWS");
    o.userPassPAC = QStringLiteral("b9ec2afa3361a59af4b4d102d3f704eabdf097d4");
    o.urlTimbrado = servidor.url(QStringLiteral("/primera"));
    o.urlTimbradoResp = servidor.url(QStringLiteral("/segunda"));
}

}  // namespace qv::test
