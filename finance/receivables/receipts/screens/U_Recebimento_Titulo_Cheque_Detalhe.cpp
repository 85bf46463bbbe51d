#include "finance/receivables/receipts/screens/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include "ui_U_Recebimento_Titulo_Cheque_Detalhe.h"

#include "core/U_TORKA.h"
#include "core/U_TORKA_Arquivos.h"
#include "finance/receivables/receipts/screens/PesquisasRecebimento.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Exceptions.h"

namespace torka::receivables::receipts {

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(const ChequeRecebido& cheque, QWidget* owner)
    : forms::TFilter(owner), tela_(new Ui_TF_Recebimento_Titulo_Cheque_Detalhe), cheque_(cheque)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
    ui::UiBinder(*this).Apply();
    DBEdit1 = tela_->DBEdit1;
    DBEdit7 = tela_->DBEdit7;
    DBEdit2 = tela_->DBEdit2;
    DBEdit12 = tela_->DBEdit12;
    DBEdit3 = tela_->DBEdit3;
    DBEdit4 = tela_->DBEdit4;
    DBDateEdit1 = tela_->DBDateEdit1;
    DBDateEdit2 = tela_->DBDateEdit2;
    DBEdit5 = tela_->DBEdit5;
    DBEdit9 = tela_->DBEdit9;
    DBText1 = tela_->DBText1;
    DBEdit1->SetNumbersOnly(true);
    DBEdit9->SetDisplayFormat(QStringLiteral(",0.00"));

    DBEdit1->setText(cheque.banco.isNull() ? QString() : cheque.banco.AsString());
    DBEdit7->setText(cheque.agencia);
    DBEdit2->setText(cheque.conta);
    DBEdit12->setText(cheque.especie);
    DBEdit3->setText(cheque.numero);
    DBEdit4->setText(cheque.codigoBarra);
    if (cheque.vencimentoOriginal)
        DBDateEdit1->SetDate(Variant(DateTime::fromQDate(*cheque.vencimentoOriginal)));
    if (cheque.vencimento)
        DBDateEdit2->SetDate(Variant(DateTime::fromQDate(*cheque.vencimento)));
    DBEdit5->setText(cheque.portador);
    DBEdit9->SetValue(Variant(cheque.valor.toDouble()));
    const Variant cliente = cheque.cliente.isNull() ? Variant()
                                                    : RetornaCampo(QStringLiteral("TORKA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                                                   QStringLiteral("CODIGO_CLIENTE"), QString(), cheque.cliente);
    tela_->Label11->setText(cliente.isNull() ? QString() : cliente.AsString());
    DBEdit1Exit();

    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    LigaPesquisa(tela_->b_banco, DBEdit1, PesquisaRecebimento::Banco, {}, [this] { DBEdit1Exit(); });
    LigaPesquisa(tela_->B_Especie, DBEdit12, PesquisaRecebimento::EspecieTitulo);
    DBEdit4->OnExit = [this](QObject*) { DBEdit4Exit(); };
    tela_->B_CodigoBarra->OnClick = [this](QObject*) {
        DBEdit4->setReadOnly(false);
        DBEdit4->setFocus();
    };
    tela_->B_Porta->OnClick = [this](QObject*) { B_PortaClick(); };
    const Variant usaLeitor = RetornaConfiguracao(QStringLiteral("UTILIZA_LEITOR_CHEQUE"));
    const bool comLeitor = !usaLeitor.isNull() && usaLeitor.AsInteger() == 1;
    // The port button and the connection light only with a reader in use.
    tela_->B_Porta->setVisible(comLeitor);
    tela_->ComLed1->setVisible(comLeitor);
    AtualizaLuz();
    if (comLeitor)
        ConfiguraLeitor();
    B_OK->OnClick = [this](QObject*) {
        SetModalResult(ui::mrOk);
        if (!IsModal())
            Close();
    };
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() { delete tela_; }

void TF_Recebimento_Titulo_Cheque_Detalhe::LigaLeitor(LeitorCmc7& leitor)
{
    ui::ConnectHandler(&leitor, &LeitorCmc7::ChequeLido, this, [this](const Cmc7& cheque) { AplicaCmc7(cheque.linha); });
    ui::ConnectHandler(&leitor, &LeitorCmc7::LeituraRecusada, this, [this](const QString& mensagem) {
        ui::MessageDlg(mensagem, ui::MsgDlgType::Error, ui::mbOK);
    });
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor()
{
    for (ui::Edit* e : {DBEdit1, DBEdit7, DBEdit2, DBEdit3})
        e->setReadOnly(true);
    tela_->b_banco->setEnabled(false);
    try {
        const Variant empresa = RetornaEmpresa();
        const auto estacao = LeLeitorDaEstacao(empresa.isNull() ? 0 : empresa.AsInteger(), NomeComputadorCliente());
        const QString tipo = estacao ? estacao->tipo : QString();
        if (tipo == QLatin1String("S")) {
            criaLeitor();
            leitor_->Fecha();
            leitor_->Abre(ConfiguracaoLeitor(estacao->colunas));
        }
        const bool digitado = tipo == QLatin1String("L");
        DBEdit4->setReadOnly(!digitado);
        tela_->B_CodigoBarra->setEnabled(!digitado);
    } catch (const Exception& e) {
        ui::MessageDlg(e.Message(), ui::MsgDlgType::Error, ui::mbOK);
        tela_->B_CodigoBarra->setEnabled(false);
        DBEdit4->setReadOnly(false);
    }
    DBEdit4->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::criaLeitor()
{
    if (leitor_)
        return;
    leitor_ = new LeitorCmc7(this);
    LigaLeitor(*leitor_);
    ui::ConnectHandler(leitor_, &LeitorCmc7::ConexaoMudou, this, [this] { AtualizaLuz(); });
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick()
{
    criaLeitor();
    leitor_->Configura(this);
    AtualizaLuz();
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::LuzAcesa() const { return leitor_ && leitor_->Aberto(); }

void TF_Recebimento_Titulo_Cheque_Detalhe::AtualizaLuz()
{
    const bool acesa = LuzAcesa();
    tela_->ComLed1->setToolTip(acesa ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
    tela_->ComLed1->setStyleSheet(acesa ? QStringLiteral("background: #00c000; border: 1px solid #005000; border-radius: 8px;")
                                        : QStringLiteral("background: #404040; border: 1px solid #202020; border-radius: 8px;"));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit()
{
    const Variant nome = DBEdit1->text().isEmpty()
                             ? Variant()
                             : RetornaCampo(QStringLiteral("TORKA_FIN.BANCO"), QStringLiteral("NOME"),
                                            QStringLiteral("CODIGO_BANCO"), QString(), Variant(DBEdit1->text().toInt()));
    DBText1->setText(nome.isNull() ? QString() : nome.AsString());
}

bool TF_Recebimento_Titulo_Cheque_Detalhe::AplicaCmc7(const QString& pacote)
{
    QString erro;
    const auto c = LeCmc7(pacote, &erro);
    if (!c) {
        ui::MessageDlg(erro, ui::MsgDlgType::Error, ui::mbOK);
        return false;
    }
    DBEdit1->setText(QString::number(c->banco.toInt()));
    DBEdit1Exit();
    DBEdit7->setText(c->agencia);
    DBEdit3->setText(c->numeroCheque);
    DBEdit2->setText(c->conta);
    DBEdit4->setText(c->linha);
    return true;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit()
{
    if (!DBEdit4->text().trimmed().isEmpty())
        AplicaCmc7(DBEdit4->text());
}

ChequeRecebido TF_Recebimento_Titulo_Cheque_Detalhe::Cheque() const
{
    ChequeRecebido c = cheque_;
    c.banco = DBEdit1->text().isEmpty() ? Variant() : Variant(DBEdit1->text().toInt());
    c.agencia = DBEdit7->text().trimmed();
    c.conta = DBEdit2->text().trimmed();
    c.especie = DBEdit12->text().trimmed();
    c.numero = DBEdit3->text().trimmed();
    c.codigoBarra = LimpaCmc7(DBEdit4->text());
    const Variant original = DBDateEdit1->Date(), vencimento = DBDateEdit2->Date();
    c.vencimentoOriginal = original.isNull() ? std::nullopt : std::optional<QDate>(original.AsDateTime().toQDate());
    c.vencimento = vencimento.isNull() ? c.vencimentoOriginal : std::optional<QDate>(vencimento.AsDateTime().toQDate());
    c.portador = DBEdit5->text().trimmed();
    const Variant valor = DBEdit9->Value();
    c.valor = valor.isNull() ? Currency() : Currency::fromDouble(valor.AsFloat()).roundTo(2);
    return c;
}

} // namespace torka::receivables::receipts

#include "moc_U_Recebimento_Titulo_Cheque_Detalhe.cpp"
