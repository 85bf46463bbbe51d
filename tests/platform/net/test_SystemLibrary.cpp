// Libraries of the system opened on first use: what a missing library or
// function says, and that a table of functions is filled once and shared.
#include "platform/system/SystemLibrary.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace torka;

namespace {

struct LibcApi {
    int (*abs)(int);
    decltype(&std::atoi) atoi;
};

int openings = 0;

void resolveLibc(LibcApi& api)
{
    ++openings;
    sys::OpenSystemLibrary("libc.so.6", {{"abs", sys::Slot(api.abs)}, {"atoi", sys::Slot(api.atoi)}});
}

int failures = 0;

void resolveMissing(LibcApi& api)
{
    ++failures;
    sys::OpenSystemLibrary("libtorka-nao-existe.so.9", {{"abs", sys::Slot(api.abs)}});
}

QString messageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(nada lançado)");
}

} // namespace

TEST(SystemLibrary, ResolvesEachFunctionOnceForEveryCaller)
{
    const LibcApi& first = sys::SystemLibraryApi<LibcApi, resolveLibc>();
    const LibcApi& second = sys::SystemLibraryApi<LibcApi, resolveLibc>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(first.abs(-7), 7);
    EXPECT_EQ(first.atoi("341"), 341);
}

TEST(SystemLibrary, NamesTheMissingLibraryOrFunction)
{
    const QString library = messageOf([] {
        void* slot = nullptr;
        sys::OpenSystemLibrary("libtorka-nao-existe.so.9", {{"abs", &slot}});
    });
    EXPECT_TRUE(library.startsWith(QStringLiteral("A biblioteca do sistema libtorka-nao-existe.so.9 não pôde ser carregada")))
        << library.toStdString();

    void* abs = nullptr;
    void* missing = nullptr;
    const QString function = messageOf([&] {
        sys::OpenSystemLibrary("libc.so.6", {{"abs", &abs}, {"torka_funcao_que_nao_existe", &missing}});
    });
    EXPECT_EQ(function, QStringLiteral("A biblioteca do sistema libc.so.6 não tem a função torka_funcao_que_nao_existe."));
    EXPECT_EQ(missing, nullptr);
}

// A library that could not be opened is tried again by the next caller: the
// error reaches each of them, never a table of null pointers.
TEST(SystemLibrary, AFailedOpeningIsTriedAgain)
{
    for (int i = 0; i < 2; ++i)
        EXPECT_THROW((sys::SystemLibraryApi<LibcApi, resolveMissing>()), Exception);
    EXPECT_EQ(failures, 2);
}
