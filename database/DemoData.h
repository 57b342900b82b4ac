#pragma once

#include "database/DatabaseBuilder.h"
#include "platform/db/Connection.h"

#include <QString>

#include <initializer_list>

namespace qv::database {

// Demo rows that cannot be plain scripts (hashed passwords, enciphered
// settings, files read at build time).
//
// Central demo: the accounting office "Despacho Demo" with three client
// firms, "Empresa Demo" (a school), whose database is empresa_demo,
// "Transportes Demo" (a road-freight carrier), whose database is
// transportes_demo, and "Viajes Demo" (a travel agency), whose database is
// agencia_demo (company 1, branch 1 in each), and these logins:
//   admin    / admin123     system administrator (all-firms entry)
//   contador / contador123  the firm's accountant and director
//   usuario  / usuario123   operative user (straight to the main menu)
//   baja     / baja123      a user whose registration is inactive
//   vendedor / vendedor123  a salesman (the firm's salesman number 1)
//   fletes   / fletes123    the carrier's accountant, who issues its waybills
//   agencia  / agencia123   the travel agency's accountant
class DemoData {
public:
    // `firms`: the demo firms' databases (the school's, the carrier's, the
    // agency's).
    static void load(db::Connection &central, std::initializer_list<db::Connection *> firms, const Endpoint &at);
    // Bump when load() changes, so cached test templates are rebuilt.
    static QString version();

    struct DemoUser {
        const char *name;
        const char *password;
    };
    static constexpr DemoUser Admin{"admin", "admin123"};
    static constexpr DemoUser Contador{"contador", "contador123"};
    static constexpr DemoUser Usuario{"usuario", "usuario123"};
    static constexpr DemoUser Baja{"baja", "baja123"};
    static constexpr DemoUser Vendedor{"vendedor", "vendedor123"};
    static constexpr DemoUser Fletes{"fletes", "fletes123"};
    static constexpr DemoUser Agencia{"agencia", "agencia123"};
    static constexpr const char *DemoFirmName = "Empresa Demo";
    static constexpr const char *FreightFirmName = "Transportes Demo";
    static constexpr const char *AgencyFirmName = "Viajes Demo";
};

}  // namespace qv::database
