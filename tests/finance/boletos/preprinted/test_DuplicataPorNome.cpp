// The customer duplicata print named by a configuration: the name trimmed and upper-cased is
// looked up among the routines the binary exports (this test program exports one of them), a
// routine of another name or kind is not called, and a name not found tells the user.
#include "finance/boletos/preprinted/DuplicataPorNome.h"

#include "core/RotinaExportada.h"
#include "platform/ui/ScreenTest.h"

#include <QStringList>

using namespace torka;
using namespace torka::boletos::preimpresso;

namespace {
std::vector<FormImpressaoDuplicata**> chamadas;
}

// This program's own export of one of the names (the library exports the three).
extern "C" __attribute__((visibility("default"))) void EX_IMPRESSAO_DUPLICATA_GRANDVELLE(FormImpressaoDuplicata** Form)
{
    chamadas.push_back(Form);
}
// An export under a configurable name that is no duplicata print.
extern "C" __attribute__((visibility("default"))) void EX_OUTRA_ROTINA(FormImpressaoDuplicata** Form)
{
    chamadas.push_back(Form);
}

namespace {

class DuplicataPorNome : public ui::testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        chamadas.clear();
    }
};

TEST_F(DuplicataPorNome, TheConfiguredNameIsLookedUpTrimmedAndInUpperCase)
{
    EXPECT_EQ(NomeRotinaExportada(QStringLiteral("  ex_impressao_duplicata_grandvelle \t")),
              QStringLiteral("EX_IMPRESSAO_DUPLICATA_GRANDVELLE"));
    EXPECT_EQ(ProcuraRotinaExportada(QStringLiteral(" ex_impressao_duplicata_grandvelle ")),
              reinterpret_cast<void*>(&EX_IMPRESSAO_DUPLICATA_GRANDVELLE));
    EXPECT_EQ(ProcuraRotinaExportada(QStringLiteral("  ")), nullptr);

    FormImpressaoDuplicata tela;
    FormImpressaoDuplicata* variavel = &tela;
    EXPECT_TRUE(ImprimeDuplicataPorNome(QStringLiteral(" Ex_Impressao_Duplicata_Grandvelle "), &variavel));
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0], &variavel);  // the address of the screen's variable, as given
    EXPECT_TRUE(dialogs.Calls().empty());
}

TEST_F(DuplicataPorNome, ANameNotFoundOrOfAnotherRoutineTellsTheUserAndCallsNothing)
{
    FormImpressaoDuplicata tela;
    FormImpressaoDuplicata* variavel = &tela;
    // Not exported by this program; blank; exported, but no duplicata print.
    for (const QString& nome : {QStringLiteral("EX_EDOC_IMPRESSAO_DUPLICATA_OSTREVINA"), QString(), QStringLiteral("   "),
                                QStringLiteral("ex_outra_rotina")}) {
        SCOPED_TRACE(nome.toStdString());
        dialogs.ExpectMessage(kFalhaImpressaoDuplicata);
        EXPECT_FALSE(ImprimeDuplicataPorNome(nome, &variavel));
    }
    EXPECT_TRUE(chamadas.empty());
    EXPECT_TRUE(dialogs.Pending().isEmpty()) << dialogs.Pending().join(u'\n').toStdString();
}

} // namespace
