#include "finance/treasury/U_Impressao_Cheque_Morvial.h"

#include "ui_U_Impressao_Cheque_Morvial.h"

#include <memory>

#include "core/U_TORKA.h"
#include "finance/treasury/PesquisasTesouraria.h"
#include "finance/treasury/RelacaoChequesEmitidos.h"
#include "finance/treasury/SaidaImpressoraCheque.h"
#include "finance/treasury/U_Relatorio_Recibo.h"
#include "finance/treasury/U_Impressao_Cheque_Adiciona_Morvial.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/UiBinder.h"
#include "platform/values/Format.h"

namespace torka::treasury {

TF_Impressao_Cheque_Morvial* F_Impressao_Cheque_Morvial = nullptr;

namespace {

Variant primeiroCheque(const QString& sql, const std::vector<std::pair<QString, Variant>>& valores)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : valores)
        q.ParamByName(nome).SetValue(valor);
    q.Open();
    return q.IsEmpty() ? Variant() : q.Fields(0).Value();
}

} // namespace

TF_Impressao_Cheque_Morvial::TF_Impressao_Cheque_Morvial(QWidget* owner)
    : forms::TF_Single_Form(owner), tela_(new Ui_TF_Impressao_Cheque_Morvial)
{
    tela_->setupUi(this);
    setObjectName(QStringLiteral("F_Impressao_Cheque_Morvial"));
    SetCaption(QStringLiteral("Impressão dos Cheques"));
    ui::UiBinder(*this).DataSource(QStringLiteral("DS_Work_Cheque"), &DS_Work_Cheque).Apply();
    AdrockSpinEdit1 = tela_->AdrockSpinEdit1;
    Edit1 = tela_->Edit1;
    AdrockSpinEdit2 = tela_->AdrockSpinEdit2;
    Edit2 = tela_->Edit2;
    Edit3 = tela_->Edit3;
    Edit4 = tela_->Edit4;
    AdrockSpinEdit3 = tela_->AdrockSpinEdit3;
    AdrockSpinEdit4 = tela_->AdrockSpinEdit4;
    DBEdit1 = tela_->DBEdit1;
    DBGrid1 = tela_->DBGrid1;
    b_executa = tela_->b_executa;
    b_conta = tela_->b_conta;
    SpeedButton3 = tela_->SpeedButton3;
    SpeedButton4 = tela_->SpeedButton4;
    for (ui::Edit* e : {Edit2, Edit3, Edit4, DBEdit1})
        e->setReadOnly(true);
    AdrockSpinEdit1->SetMaxValue(999);
    AdrockSpinEdit3->SetMaxValue(999999);
    AdrockSpinEdit4->SetMaxValue(999999);
    AdrockSpinEdit4->SetValue(999999);

    // The tool bar's buttons come from the form's file, in its order.
    b_adiciona = tela_->b_adiciona;
    b_modifica = tela_->b_modifica;
    b_exclui = tela_->b_exclui;
    B_Print = tela_->B_Print;
    b_verso = tela_->b_verso;
    SpeedButton1 = tela_->SpeedButton1;
    b_relacao = tela_->b_relacao;
    SpeedButton2 = tela_->SpeedButton2;
    B_selecionar = tela_->B_selecionar;

    TB_Work_Cheque.SQL().SetText(QStringLiteral(
        "SELECT DOCUMENTO, NOMINAL, VALOR, SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA FROM WORK_CHEQUE "
        "WHERE IMPRIME = 1 AND SEQUENCIAL_CONTA_CORRENTE = :CONTA ORDER BY DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO"));
    Up_Work_Cheque.ModifySQL().SetText(QStringLiteral(
        "UPDATE WORK_CHEQUE SET NOMINAL = :NOMINAL WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"));
    TB_Work_Cheque.SetUpdateObject(&Up_Work_Cheque);
    TB_Work_Cheque.AfterOpen = [](db::Dataset& d) {
        d.FieldByName(QStringLiteral("VALOR")).SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    DBGrid1->SetMultiSelect(true);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Nº"), true, 80},
        {QStringLiteral("NOMINAL"), QStringLiteral("Nominal"), true, 360},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 120},
    });
    Modifica = new TF_Impressao_Cheque_Modifica_Morvial(this, &DS_Work_Cheque);
    NovaSaida = [this] { return std::make_unique<SaidaImpressoraCheque>(&FilaCheques); };
    PerguntaCopia = [](int& copia) {
        QString texto = QString::number(copia);
        if (!ui::InputQuery(QStringLiteral("Informe o número da cópia cheque..."), QStringLiteral("Cópia"), texto))
            return false;
        bool ok = false;
        copia = texto.trimmed().toInt(&ok);
        return ok;
    };

    AdrockSpinEdit1->OnExit = [this](QObject*) { AdrockSpinEdit1Exit(); };
    Edit1->OnExit = [this](QObject*) { Edit1Exit(); };
    AdrockSpinEdit2->OnExit = [this](QObject*) { AdrockSpinEdit2Exit(); };
    b_conta->OnClick = [this](QObject*) { b_contaClick(); };
    SpeedButton3->OnClick = [this](QObject*) { SpeedButton3Click(); };
    SpeedButton4->OnClick = [this](QObject*) { SpeedButton4Click(); };
    for (auto [campo, botao] : {std::pair{Edit1, SpeedButton3}, std::pair{AdrockSpinEdit2, SpeedButton4}})
        campo->OnKeyDown = [botao = botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) {
                key = 0;
                botao->Click();
            }
        };
    b_executa->OnClick = [this](QObject*) { b_executaClick(); };
    b_adiciona->OnClick = [this](QObject*) { b_adicionaClick(); };
    b_modifica->OnClick = [this](QObject*) { b_modificaClick(); };
    b_exclui->OnClick = [this](QObject*) { b_excluiClick(); };
    B_Print->OnClick = [this](QObject*) { B_PrintClick(); };
    b_verso->OnClick = [this](QObject*) { b_versoClick(); };
    SpeedButton1->OnClick = [this](QObject*) { SpeedButton1Click(); };
    B_selecionar->OnClick = [this](QObject*) { B_selecionarClick(); };
    b_relacao->OnClick = [this](QObject*) { b_relacaoClick(); };
    SpeedButton2->OnClick = [this](QObject*) { SpeedButton2Click(); };
    DBGrid1->OnDblClick = [this](QObject*) {
        if (b_modifica->isEnabled())
            b_modificaClick();
    };

    TrabalhoCheque::Prepara();
    AtualizaBotoes();
    F_Impressao_Cheque_Morvial = this;
}

TF_Impressao_Cheque_Morvial::~TF_Impressao_Cheque_Morvial()
{
    TB_Work_Cheque.Close();
    if (F_Impressao_Cheque_Morvial == this)
        F_Impressao_Cheque_Morvial = nullptr;
    delete tela_;
}

void TF_Impressao_Cheque_Morvial::Erro(const QString& texto, QWidget* foco)
{
    ui::MessageDlg(texto, ui::MsgDlgType::Error, ui::mbOK);
    if (foco)
        foco->setFocus();
}

bool TF_Impressao_Cheque_Morvial::Pergunta(const QString& texto)
{
    return ui::MessageDlg(texto, ui::MsgDlgType::Confirmation, ui::mbYes | ui::mbNo) == ui::mrYes;
}

void TF_Impressao_Cheque_Morvial::AdrockSpinEdit1Exit()
{
    AdrockSpinEdit3->SetValue(0);
    AdrockSpinEdit4->SetValue(999999);
    const int banco = AdrockSpinEdit1->Value();
    if (banco == 0)
        return;
    const Variant nome = primeiroCheque(QStringLiteral("SELECT NOME FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                                        {{QStringLiteral("BANCO"), Variant(banco)}});
    if (nome.isNull() && primeiroCheque(QStringLiteral("SELECT COUNT(*) FROM TORKA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                                        {{QStringLiteral("BANCO"), Variant(banco)}}).AsInteger() == 0) {
        Erro(QStringLiteral("Banco Inexistente !"), AdrockSpinEdit1);
        return;
    }
    Edit2->SetText(nome.AsString());
    Edit1->SetText(QString());
    AdrockSpinEdit2->SetText(QString());
    Edit3->SetText(QString());
    Edit4->SetText(QString());
    seq_conta = 0;
    // The bank's own account, when it names one.
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT C.CODIGO_AGENCIA, C.NUMERO_CONTA FROM TORKA_FIN.BANCO B, TORKA_FIN.CONTA_CORRENTE C "
                                   "WHERE B.CODIGO_BANCO = :BANCO AND C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"));
    q.ParamByName(QStringLiteral("BANCO")).SetValue(Variant(banco));
    q.Open();
    if (!q.IsEmpty()) {
        Edit1->SetText(q.Fields(0).AsString());
        AdrockSpinEdit2->SetText(q.Fields(1).AsString());
        q.Close();
        Edit1Exit();
        AdrockSpinEdit2Exit();
    }
}

void TF_Impressao_Cheque_Morvial::Edit1Exit()
{
    if (Edit1->Text().trimmed().isEmpty())
        return;
    const Variant nome = primeiroCheque(
        QStringLiteral("SELECT NVL(NOME, ' ') FROM TORKA_FIN.AGENCIA WHERE CODIGO_BANCO = :BANCO AND CODIGO_AGENCIA = :AGENCIA"),
        {{QStringLiteral("BANCO"), Variant(AdrockSpinEdit1->Value())}, {QStringLiteral("AGENCIA"), Variant(Edit1->Text().trimmed())}});
    if (nome.isNull()) {
        Erro(QStringLiteral("Agência Inexistente !"), Edit1);
        return;
    }
    Edit3->SetText(nome.AsString().trimmed());
}

void TF_Impressao_Cheque_Morvial::AdrockSpinEdit2Exit()
{
    seq_conta = 0;
    const QString numero = AdrockSpinEdit2->Text().trimmed();
    if (numero.isEmpty() || numero == QLatin1String("0"))
        return;
    db::Query q(QStringLiteral("Data_Base"));
    q.SQL().SetText(QStringLiteral("SELECT NOME_CONTA, SEQUENCIAL_CONTA_CORRENTE FROM TORKA_FIN.CONTA_CORRENTE "
                                   "WHERE CODIGO_BANCO = :BANCO AND CODIGO_AGENCIA = :AGENCIA AND NUMERO_CONTA = :NUMERO "
                                   "AND CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("BANCO")).SetValue(Variant(AdrockSpinEdit1->Value()));
    q.ParamByName(QStringLiteral("AGENCIA")).SetValue(Variant(Edit1->Text().trimmed()));
    q.ParamByName(QStringLiteral("NUMERO")).SetValue(Variant(numero));
    q.ParamByName(QStringLiteral("EMPRESA")).SetValue(RetornaEmpresa());
    q.Open();
    if (q.IsEmpty()) {
        Erro(QStringLiteral("Conta Inexistente !"), AdrockSpinEdit2);
        return;
    }
    Edit4->SetText(q.Fields(0).AsString());
    seq_conta = q.Fields(1).AsFloat();
    if (AdrockSpinEdit3->Value() == 0)
        AdrockSpinEdit3->SetValue(static_cast<int>(std::min<qint64>(ProximoNumeroCheque(seq_conta), 999999)));
}

void TF_Impressao_Cheque_Morvial::b_contaClick()
{
    const Variant banco = PesquisaBanco(this);
    if (banco.isNull())
        return;
    AdrockSpinEdit1->SetValue(banco.AsInteger());
    AdrockSpinEdit1Exit();
}

void TF_Impressao_Cheque_Morvial::SpeedButton3Click()
{
    const Variant agencia = PesquisaAgencia(this, AdrockSpinEdit1->Value());
    if (agencia.isNull())
        return;
    Edit1->SetText(agencia.AsString().trimmed());
    Edit1Exit();
}

void TF_Impressao_Cheque_Morvial::SpeedButton4Click()
{
    const Variant numero = PesquisaContaDaAgencia(this, AdrockSpinEdit1->Value(), Edit1->Text().trimmed(), RetornaEmpresa().AsFloat());
    if (numero.isNull())
        return;
    AdrockSpinEdit2->SetText(numero.AsString().trimmed());
    AdrockSpinEdit2Exit();
}

void TF_Impressao_Cheque_Morvial::AbreLista()
{
    TB_Work_Cheque.Close();
    TB_Work_Cheque.ParamByName(QStringLiteral("CONTA")).SetValue(Variant(seq_conta));
    TB_Work_Cheque.Open();
    DBEdit1->SetText(FormatCurr(QStringLiteral("###,###,##0.00"), TrabalhoCheque::Total(seq_conta)));
    AtualizaBotoes();
}

void TF_Impressao_Cheque_Morvial::b_executaClick()
{
    AdrockSpinEdit2Exit();
    AbreLista();
}

void TF_Impressao_Cheque_Morvial::AtualizaBotoes()
{
    const bool linhas = TB_Work_Cheque.Active() && !TB_Work_Cheque.IsEmpty();
    for (ui::SpeedButton* b : {B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2, b_verso, b_relacao, B_selecionar})
        b->setEnabled(linhas);
    b_adiciona->setEnabled(true);
}

void TF_Impressao_Cheque_Morvial::b_adicionaClick()
{
    auto* dialogo = ui::NewForm<TF_Impressao_Cheque_Adiciona_Morvial>(this, seq_conta);
    dialogo->AoAdicionar = [this] { AbreLista(); };
    dialogo->ShowModal();
    delete dialogo;
    AbreLista();
}

void TF_Impressao_Cheque_Morvial::b_modificaClick()
{
    if (!TB_Work_Cheque.Active() || TB_Work_Cheque.IsEmpty())
        return;
    const double movimento = TB_Work_Cheque.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat();
    TB_Work_Cheque.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).SetProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
    Modifica->AlteraRegistro(TB_Work_Cheque);
    AbreLista();
    TB_Work_Cheque.Locate(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"), Variant(movimento));
}

void TF_Impressao_Cheque_Morvial::b_excluiClick()
{
    if (!TB_Work_Cheque.Active() || TB_Work_Cheque.IsEmpty())
        return;
    if (!Pergunta(QStringLiteral("Deseja excluir o registro ?")))
        return;
    TrabalhoCheque::Remove(TB_Work_Cheque.FieldByName(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO")).AsFloat());
    AbreLista();
}

QList<double> TF_Impressao_Cheque_Morvial::MovimentosDaLista() const
{
    QList<double> lista;
    for (const ChequeTrabalho& c : TrabalhoCheque::Lista(seq_conta))
        lista << c.movimento;
    return lista;
}

void TF_Impressao_Cheque_Morvial::B_PrintClick()
{
    const qint64 inicial = AdrockSpinEdit3->Value();
    const qint64 final = AdrockSpinEdit4->Value();
    if (inicial == 0 || final == 0) {
        Erro(QStringLiteral("Número inicial e/ou final não pode ser ZERO !"), AdrockSpinEdit3);
        return;
    }
    if (final < inicial) {
        Erro(QStringLiteral("Número inicial não pode ser maior que o final !"), AdrockSpinEdit3);
        return;
    }
    // Answering No prints and numbers nothing.
    if (!Pergunta(QStringLiteral("Deseja imprimir o(s) cheque(s) ?")))
        return;
    QList<double> numerados;
    try {
        auto saida = NovaSaida();
        numerados = ImprimeCheques(AdrockSpinEdit1->Value(), seq_conta, inicial, final, *saida);
    } catch (const EChequeRecusado& e) {
        Erro(e.Message(), AdrockSpinEdit3);
        AbreLista();
        return;
    }
    QStringList chaves;
    for (double m : numerados)
        chaves << QString::number(m, 'f', 0);
    clausula_in_movimento = chaves.join(QLatin1Char(','));
    if (!numerados.isEmpty()) {
        if (Pergunta(QStringLiteral("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?"))) {
            auto saida = NovaSaida();
            ImprimeVersos(AdrockSpinEdit1->Value(), numerados, *saida);
        }
        if (Pergunta(QStringLiteral("Deseja imprimir a(s) cópia(s) de cheque(s) ?"))) {
            int copia = 1;
            if (PerguntaCopia(copia)) {
                auto saida = NovaSaida();
                ImprimeCopias(numerados, Edit2->Text(), Edit1->Text(), copia, *saida);
            }
        }
        if (Pergunta(QStringLiteral("Deseja imprimir a relação de cheques emitidos ?")))
            ImprimeRelacaoChequesEmitidos(numerados, Edit2->Text());
        AdrockSpinEdit3->SetValue(static_cast<int>(std::min<qint64>(ProximoNumeroCheque(seq_conta), 999999)));
    }
    AbreLista();
}

QList<double> TF_Impressao_Cheque_Morvial::MovimentosDaRelacao()
{
    // The print selection: as many listed cheques as the Inicial-Final range holds, in the
    // list's order; without a range, every listed cheque.
    const qint64 inicial = AdrockSpinEdit3->Value();
    const qint64 final = AdrockSpinEdit4->Value();
    QList<double> movimentos;
    if (inicial > 0 && final >= inicial) {
        for (const ChequeTrabalho& c : TrabalhoCheque::Selecao(seq_conta, static_cast<int>(std::min<qint64>(final - inicial + 1, 1 << 30))))
            movimentos << c.movimento;
    } else
        movimentos = MovimentosDaLista();
    QStringList chaves;
    for (double m : movimentos)
        chaves << QString::number(m, 'f', 0);
    clausula_in_movimento = chaves.join(QLatin1Char(','));
    return movimentos;
}

void TF_Impressao_Cheque_Morvial::b_relacaoClick()
{
    const QList<double> movimentos = MovimentosDaRelacao();
    if (!movimentos.isEmpty())
        ImprimeRelacaoChequesEmitidos(movimentos, Edit2->Text());
}

void TF_Impressao_Cheque_Morvial::b_versoClick()
{
    const QList<double> lista = MovimentosDaLista();
    if (lista.isEmpty())
        return;
    auto saida = NovaSaida();
    ImprimeVersos(AdrockSpinEdit1->Value(), lista, *saida);
}

void TF_Impressao_Cheque_Morvial::SpeedButton1Click()
{
    const QList<double> lista = MovimentosDaLista();
    if (lista.isEmpty())
        return;
    int copia = 1;
    if (!PerguntaCopia(copia))
        return;
    auto saida = NovaSaida();
    ImprimeCopias(lista, Edit2->Text(), Edit1->Text(), copia, *saida);
}

QList<double> TF_Impressao_Cheque_Morvial::MovimentosMarcados() const
{
    QList<double> lista;
    const db::Field* campo = TB_Work_Cheque.FindField(QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO"));
    if (!campo || !TB_Work_Cheque.Active())
        return lista;
    for (int recNo : DBGrid1->SelectedRows())
        lista << TB_Work_Cheque.RowValue(recNo - 1, campo->Index()).AsFloat();
    return lista;
}

void TF_Impressao_Cheque_Morvial::SpeedButton2Click()
{
    if (MovimentosMarcados().isEmpty()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !"), ui::MsgDlgType::Information,
                       ui::mbOK);
        return;
    }
    std::unique_ptr<TF_Relatorio_Recibo> dialogo(
        ui::NewForm<TF_Relatorio_Recibo>(this, [this] { return MovimentosMarcados(); }, seq_conta));
    dialogo->ShowModal();
}

void TF_Impressao_Cheque_Morvial::B_selecionarClick()
{
    DBGrid1->selectAll();
}

} // namespace torka::treasury

#include "moc_U_Impressao_Cheque_Morvial.cpp"
