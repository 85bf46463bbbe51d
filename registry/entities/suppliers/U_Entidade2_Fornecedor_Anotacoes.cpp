// The supplier editor's pages "Ocorrência", "Armazém" and "Notificações": their grids, the
// bound editors they open and the queue's buttons. The rows are AnotacoesFornecedor's.
#include "registry/entities/suppliers/U_Entidade2_Fornecedor.h"

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "registry/entities/U_Entidade2_Detalhe.h"
#include "registry/entities/suppliers/U_Entidade2_FornecedorArmazemDetalhe.h"
#include "registry/entities/suppliers/U_Entidade2_Fornecedor_Ocorrencia.h"

namespace torka::registry {

namespace {

// Only Nova may run on an empty list; editaFilho takes the value as a plain int, because this enum
// is local to this source file and the class header cannot name it.
enum Operacao { Nova, Alteracao, Exclusao };

} // namespace

// Fills the three grids and ties buttons, double clicks and page changes to their handlers. The
// grids and buttons are used without a null test, so their object names must exist in the form. It
// sets PageControl1's OnChange outright, while ligaContaAnalitica keeps the handler it finds and
// calls it after its own, so this method has to run before that one, or the account panel's
// handler would be lost.
void TF_Entidade2_Fornecedor::ligaAnotacoes()
{
    auto* ocorrencias = findChild<ui::DBGrid*>(QStringLiteral("DBGrid1"));
    ocorrencias->SetReadOnly(true);
    ocorrencias->SetColumns({
        {QStringLiteral("ID_OCORRENCIA_FORNECEDOR"), QStringLiteral("Número"), true, 70},
        {QStringLiteral("USUARIO"), QStringLiteral("Criação"), true, 110},
        {QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data"), true, 90},
        {QStringLiteral("USUARIO_LEITURA"), QStringLiteral("Baixado"), true, 110},
        {QStringLiteral("DATA_LEITURA"), QStringLiteral("Data"), true, 90},
    });
    auto* armazens = findChild<ui::DBGrid*>(QStringLiteral("DBGrid2"));
    armazens->SetReadOnly(true);
    armazens->SetColumns({
        {QStringLiteral("NOME"), QStringLiteral("Nome"), true, 120},
        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço"), true, 120},
        {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), true, 80},
        {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), true, 90},
        {QStringLiteral("ESTADO"), QStringLiteral("UF"), true, 30},
        {QStringLiteral("CEP"), QStringLiteral("CEP"), true, 70},
        {QStringLiteral("UNIDADE_MEDIDA"), QStringLiteral("Unidade Medida"), true, 60},
        {QStringLiteral("CAPACIDADE_ARMAZENAMENTO"), QStringLiteral("Capacidade"), true, 80},
        {QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), true, 120},
    });
    auto* notificacoes = findChild<ui::DBGrid*>(QStringLiteral("grdNotificacoes"));
    ui::GridColumn marca{QStringLiteral("SELECIONADO"), QStringLiteral(" "), true, 24};
    // The tick box is the one column left editable: the columns added in the loop below are
    // read-only, and this grid, unlike the other two, is not made read-only as a whole.
    marca.CheckBox = true;
    std::vector<ui::GridColumn> colunas{marca};
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"DATA_CRIACAO", "Data", 110}, {"REMETENTE", "Remetente", 120}, {"DESTINATARIO", "Destinatário", 130},
             {"ASSUNTO", "Assunto", 130}, {"SITUACAO", "Situação", 80}, {"DATA_ENVIO", "Envio", 110}}) {
        // Field names are plain ASCII, so Latin-1 is enough for them; the titles carry accents, as
        // in "Situação", and have to be decoded as UTF-8.
        ui::GridColumn c{QLatin1String(campo), QString::fromUtf8(titulo), true, largura};
        c.ReadOnly = true;
        colunas.push_back(c);
    }
    notificacoes->SetColumns(colunas);
    auto* erro = findChild<ui::SpeedButton*>(QStringLiteral("btnMensagemErro"));
    // Runs again on each data change of the queue, so the button follows the current row. The
    // order of the tests matters: SITUACAO is read only once the query is known to be open and to
    // have a row. A row with "Erro" enables the button, any other status disables it, and so does
    // a read-only editor.
    anotacoes.dsNotificacoes.OnDataChange = [this, erro](db::DataSource&, db::Field*) {
        erro->setEnabled(!somenteLeitura_ && anotacoes.Q_Notificacoes.Active() && !anotacoes.Q_Notificacoes.IsEmpty() &&
                         anotacoes.Q_Notificacoes.FieldByName(QStringLiteral("SITUACAO")).AsString() == u"Erro");
    };
    // Pairs each button with its method. The lambda copies the member pointer, so it stays valid
    // after this temporary list is gone.
    for (const auto& [nome, acao] : std::initializer_list<std::pair<const char*, void (TF_Entidade2_Fornecedor::*)(QObject*)>>{
             {"SpeedButton1", &TF_Entidade2_Fornecedor::SpeedButton1Click},
             {"b_modifica_ocorrencia", &TF_Entidade2_Fornecedor::b_modifica_ocorrenciaClick},
             {"SpeedButton5", &TF_Entidade2_Fornecedor::SpeedButton5Click},
             {"btnAddArmazem", &TF_Entidade2_Fornecedor::btnAddArmazemClick},
             {"btnModificaArmazem", &TF_Entidade2_Fornecedor::btnModificaArmazemClick},
             {"btnExcluiArmazem", &TF_Entidade2_Fornecedor::btnExcluiArmazemClick},
             {"btnMensagemErro", &TF_Entidade2_Fornecedor::btnMensagemErroClick},
             {"btnReincluirNotificacao", &TF_Entidade2_Fornecedor::btnReincluirNotificacaoClick}})
        findChild<ui::SpeedButton*>(QLatin1String(nome))->OnClick = [this, acao](QObject* s) { (this->*acao)(s); };
    // A double click takes the same path as the change button, so on an empty grid it does
    // nothing, as editaFilho returns at once.
    ocorrencias->OnDblClick = [this](QObject* s) { b_modifica_ocorrenciaClick(s); };
    armazens->OnDblClick = [this](QObject* s) { btnModificaArmazemClick(s); };
    if (auto* paginas = findChild<ui::PageControl*>(QStringLiteral("PageControl1")))
        paginas->OnChange = [this, paginas](QObject*) {
            // The queue is opened anew each time the user turns to its page, so rows added or sent
            // meanwhile can show up.
            if (paginas->ActivePage() && paginas->ActivePage()->objectName() == u"tsNotificacoes")
                anotacoes.AbreNotificacoes();
        };
}

// Decides which pages the user sees. AbreNotificacoes both opens the queue and answers whether its
// page is to be shown, so it is called even when the form has no such tab.
void TF_Entidade2_Fornecedor::mostraAnotacoes()
{
    if (auto* armazem = findChild<ui::TabSheet*>(QStringLiteral("tsArmazem")))
        armazem->SetTabVisible(AnotacoesFornecedor::ArmazemVisivel());
    const bool comNotificacoes = anotacoes.AbreNotificacoes();
    if (auto* notificacoes = findChild<ui::TabSheet*>(QStringLiteral("tsNotificacoes")))
        notificacoes->SetTabVisible(comNotificacoes);
}

// Shared path of the six occurrence and warehouse buttons: save the supplier, point the lists at
// its code, make sure a transaction is open, then run the editor. The editor type is deduced from
// the global pointer passed in, which is set only while the editor lives.
template <class Editor>
void TF_Entidade2_Fornecedor::editaFilho(Editor*& global, db::Query& lista, int operacao)
{
    // Changing and deleting need a current row; a new record does not.
    if (operacao != Nova && (!lista.Active() || lista.IsEmpty()))
        return;
    MainTable = &qryFornecedor;
    // A child row needs the supplier's code, so when the supplier is not saved no editor is
    // created.
    if (!GravaAntesDoFilho())
        return;
    // A supplier just written has its code now.
    if (anotacoes.CodigoFornecedor() != codigoFornecedor())
        anotacoes.Abre(codigoFornecedor());
    // The editor's save runs as a savepoint of the entity's transaction.
    entidade_.cadastro.GaranteTransacao();
    global = new Editor(this, anotacoes);
    try {
        if (operacao == Nova)
            global->NovoRegistro(lista);
        else if (operacao == Alteracao)
            global->AlteraRegistro(lista);
        else
            global->ExcluiRegistro(lista);
    } catch (...) {
        // The global pointer is cleared on the failing path too, before the exception goes on, so
        // it is not left pointing to an editor already freed.
        ui::FreeAndNil(global);
        throw;
    }
    ui::FreeAndNil(global);
}

// This handler and the five after it differ only in the editor, the list and the operation they
// hand to editaFilho.
void TF_Entidade2_Fornecedor::SpeedButton1Click(QObject*)
{
    editaFilho(F_Entidade2_Fornecedor_Ocorrencia, anotacoes.Q_Ocorrencia, Nova);
}

void TF_Entidade2_Fornecedor::b_modifica_ocorrenciaClick(QObject*)
{
    editaFilho(F_Entidade2_Fornecedor_Ocorrencia, anotacoes.Q_Ocorrencia, Alteracao);
}

void TF_Entidade2_Fornecedor::SpeedButton5Click(QObject*)
{
    editaFilho(F_Entidade2_Fornecedor_Ocorrencia, anotacoes.Q_Ocorrencia, Exclusao);
}

void TF_Entidade2_Fornecedor::btnAddArmazemClick(QObject*)
{
    editaFilho(F_Entidade2_FornecedorArmazemDetalhe, anotacoes.qryArmazem, Nova);
}

void TF_Entidade2_Fornecedor::btnModificaArmazemClick(QObject*)
{
    editaFilho(F_Entidade2_FornecedorArmazemDetalhe, anotacoes.qryArmazem, Alteracao);
}

void TF_Entidade2_Fornecedor::btnExcluiArmazemClick(QObject*)
{
    editaFilho(F_Entidade2_FornecedorArmazemDetalhe, anotacoes.qryArmazem, Exclusao);
}

void TF_Entidade2_Fornecedor::btnMensagemErroClick(QObject*)
{
    ui::MessageDlg(anotacoes.MensagemErro(), ui::MsgDlgType::Information, ui::mbOK);
}

void TF_Entidade2_Fornecedor::btnReincluirNotificacaoClick(QObject*)
{
    // Read-only mode is tested at the click itself, before any notification is touched.
    if (somenteLeitura_)
        return;
    // A count of zero means that no row was ticked. When some were, the method ends without a
    // message.
    if (anotacoes.ReincluiMarcadas() == 0)
        ui::MessageDlg(QStringLiteral("É necessário marcar ao menos uma notificação. Por favor verifique!"),
                       ui::MsgDlgType::Information, ui::mbOK);
}

} // namespace torka::registry
