// A network call steps the wait of its thread while its peer has not
// answered: the step that answers false abandons the call at once, told
// apart from a time-out; a call outside any wait runs to its answer.
#include "platform/net/HttpClient.h"
#include "platform/net/WaitScope.h"
#include "tests/support/ServidorPrueba.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace qv::net;

TEST(WaitScope, AnAbandonedWaitEndsTheCallAsCancelled) {
    prueba::ServidorPrueba servidor([](const prueba::PeticionHttp &) { return prueba::sinRespuesta(); });
    QElapsedTimer reloj;
    reloj.start();
    int pasos = 0;
    HttpResponse r;
    {
        WaitScope espera([&] {
            ++pasos;
            return reloj.elapsed() < 300;
        });
        HttpOptions o;
        o.timeoutSeconds = 30;
        r = HttpClient::post(servidor.url(), "<a/>", {}, o);
    }
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.completed);
    EXPECT_FALSE(r.timedOut);
    EXPECT_GT(pasos, 1);
    EXPECT_LT(reloj.elapsed(), 5000);
}

TEST(WaitScope, ScopesNestAndTheInnermostSteps) {
    int exterior = 0, interior = 0;
    WaitScope a([&] {
        ++exterior;
        return true;
    });
    {
        WaitScope b([&] {
            ++interior;
            return false;
        });
        EXPECT_FALSE(WaitScope::step());
    }
    EXPECT_TRUE(WaitScope::step());
    EXPECT_EQ(interior, 1);
    EXPECT_EQ(exterior, 1);
}

TEST(WaitScope, ACallOutsideAnyWaitGetsItsAnswer) {
    prueba::ServidorPrueba servidor([](const prueba::PeticionHttp &) {
        return prueba::RespuestaHttp{200, "<ok/>", false};
    });
    const HttpResponse r = HttpClient::post(servidor.url(), "<a/>", {});
    EXPECT_TRUE(r.completed);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(r.body, QByteArray("<ok/>"));
}
