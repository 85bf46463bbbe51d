// The service contracts as the host finds them: registered when it loads
// libtorka.so, taken back when it unloads it (the registry lives in the
// platform library, which stays), and registered anew when it loads it again.
#include "platform/net/soap/SoapEnvelope.h"
#include "platform/ui/Application.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace torka::net::soap;

TEST(RegistroNaCarga, TheLibraryRegistersTheContractsAtLoadAndTakesThemBackAtUnload)
{
    torka::ui::Application::Instance();
    const char* const interfaces[] = {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost",
                                      "ISMP", "ATMWebSvrPortType", "VisiLog_Rotas_PRO_WSSoap",
                                      "WSTransacional"};
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        for (const char* name : interfaces)
            EXPECT_EQ(GlobalRegistry().FindInterface(name), nullptr) << name;
        void* handle = dlopen(TORKA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        for (const char* name : interfaces)
            EXPECT_NE(GlobalRegistry().FindInterface(name), nullptr) << name;
        // The tables read after a reload are the new library's: a request is written from them.
        const RegisteredInterface* ismp = GlobalRegistry().FindInterface("ISMP");
        ASSERT_NE(ismp, nullptr);
        const RegisteredOperation* op = ismp->Operation("CancelaSMP");
        SoapObject args(*op->parameters);
        args.Set("token", 5);
        args.New("cancelaSMPModeloIntegracao").Set("NumeroSMP", 321);
        EXPECT_TRUE(WriteRequest(*ismp, *op, args).contains(">321<"));
        EXPECT_NE(GlobalRegistry().FindClass("http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo",
                                             "SMPModeloIntegracao"),
                  nullptr);
        auto libExit = reinterpret_cast<void (*)()>(dlsym(handle, "LibExit"));
        ASSERT_NE(libExit, nullptr);
        libExit();
        dlclose(handle);
        for (const char* name : interfaces)
            EXPECT_EQ(GlobalRegistry().FindInterface(name), nullptr) << name;
        EXPECT_EQ(GlobalRegistry().FindClass("http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo",
                                             "SMPModeloIntegracao"),
                  nullptr);
    }
}
