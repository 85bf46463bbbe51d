#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"

#include "ui_U_Titulo_Receber_Inconsistencias.h"

#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/UiBinder.h"

namespace torka::receivables {

TF_Titulo_Receber_Inconsistencias::TF_Titulo_Receber_Inconsistencias(QWidget* owner)
    : TCF_DetailGrid7(owner), tela(std::make_unique<Ui::TF_Titulo_Receber_Inconsistencias>())
{
    setObjectName(QStringLiteral("F_Titulo_Receber_Inconsistencias"));
    SetCaption(QStringLiteral("Detalhes Inconsistência"));
    auto* conteudo = new QWidget(this);
    tela->setupUi(conteudo);
    resize(conteudo->width(), conteudo->height() + 40);
    ui::SetAlign(conteudo, ui::Align::Client);
    // Nothing here is entered or saved.
    B_Novo->setVisible(false);
    B_Grava->setVisible(false);
    Q_Inconsistencias.Name = QStringLiteral("Q_Inconsistencias");
    Q_Inconsistencias.SetDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencias.SQL().SetText(QStringLiteral(
        "SELECT ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM "
        "FROM TORKA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL "
        "ORDER BY ID_TITULO_RECEB_INCONSISTENCIA"));
    DS_Inconsistencias.SetDataSet(&Q_Inconsistencias);
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Inconsistencias"), &DS_Inconsistencias).Apply();
    OnShow = [this](QObject* s) { FormShow(s); };
}

TF_Titulo_Receber_Inconsistencias::~TF_Titulo_Receber_Inconsistencias() { tela->DBGrid1->SetDataSource(nullptr); }

void TF_Titulo_Receber_Inconsistencias::FormShow(QObject*)
{
    Q_Inconsistencias.Close();
    Q_Inconsistencias.ParamByName(QStringLiteral("SEQUENCIAL")).SetAsFloat(SequencialTituloReceber);
    Q_Inconsistencias.Open();
}

bool MostraBotaoInconsistencias(const QString& gerado, int quantidade)
{
    return gerado == QStringLiteral("Não") && quantidade > 0;
}

void MostraInconsistenciasTitulo(QWidget* owner, double sequencialTituloReceber)
{
    std::unique_ptr<TF_Titulo_Receber_Inconsistencias> tela(ui::NewForm<TF_Titulo_Receber_Inconsistencias>(owner));
    tela->SequencialTituloReceber = sequencialTituloReceber;
    tela->ShowModal();
}

} // namespace torka::receivables

#include "moc_U_Titulo_Receber_Inconsistencias.cpp"
