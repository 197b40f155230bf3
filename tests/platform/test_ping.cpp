/*
 * Sends echo requests to the loopback address over each socket kind and checks how failures are
 * reported. What a machine permits varies, so a refused kind is passed over instead of failing the
 * test.
 */
#include "platform/Ping.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tess;

// Real echo requests go to the loopback address only.
TEST(Ping, LoopbackAnswersOnEachSocketKindAllowed)
{
    const QByteArray payload("abcdefghijklmnopqrstuvwa");
    int tried = 0;
    for (Icmp_Socket_Kind kind : {Icmp_Socket_Kind::Datagram, Icmp_Socket_Kind::Raw, Icmp_Socket_Kind::Any}) {
        const Echo_Result r = Icmp_Echo("127.0.0.1", payload, 1000, kind);
        // Failed is tolerated only with the permission reason; a failure for another cause still
        // breaks the test.
        if (r.status == Echo_Status::Failed) {
            EXPECT_TRUE(r.reason.contains("may not send ICMP")) << r.reason.toStdString();
            continue;
        }
        ++tried;
        EXPECT_EQ(r.status, Echo_Status::Reply) << int(kind);
        EXPECT_EQ(r.bytes_received, payload.size()) << int(kind);
    }
    if (tried == 0) GTEST_SKIP() << "this machine allows neither ICMP datagram nor raw sockets";
}

TEST(Ping, BadHostFailsWithReasonAtOnce)
{
    QElapsedTimer t;
    t.start();
    for (const char* host : {"", "   "}) {
        const Echo_Result r = Icmp_Echo(host, "x", 400);
        EXPECT_EQ(r.status, Echo_Status::Failed);
        EXPECT_FALSE(r.reason.isEmpty());
    }
    // Both hosts together must take less than one 400 ms timeout, so neither may wait for a reply.
    EXPECT_LT(t.elapsed(), 400);
}
