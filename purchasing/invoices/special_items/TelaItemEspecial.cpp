#include "purchasing/invoices/special_items/TelaItemEspecial.h"

#include "core/forms/C_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "purchasing/invoices/items/RegrasFiscaisItem.h"
#include "platform/ui/DataControls.h"

namespace torka::purchasing::special_items {

namespace {

QColor CorDe(taxes::Cor cor)
{
    switch (cor) {
    case taxes::Cor::Janela: return QColor(Qt::white);
    case taxes::Cor::Menu: return QColor(240, 240, 240);
    case taxes::Cor::BordaInativa: return QColor(244, 247, 252);
    case taxes::Cor::Destaque: return QColor(0xAE, 0xFF, 0xFF);
    case taxes::Cor::Apagado: return QColor(240, 240, 240);
    }
    return QColor(Qt::white);
}

} // namespace

void AplicaEstado(const taxes::EstadoTela& tela, std::initializer_list<std::pair<taxes::Controle, ui::Edit*>> edits)
{
    for (const auto& [controle, edit] : edits) {
        const taxes::EstadoCampo& campo = tela.Campo(controle);
        if (!campo.tocado || !edit)
            continue;
        edit->setEnabled(campo.habilitado);
        edit->SetReadOnly(campo.somenteLeitura);
        edit->SetColor(CorDe(campo.cor));
    }
}

void LiberaValores(bool libera, std::initializer_list<ui::Edit*> edits)
{
    for (ui::Edit* e : edits) {
        e->SetReadOnly(!libera);
        e->SetColor(libera ? QColor(Qt::white) : QColor(240, 240, 240));
    }
}

void Vigia(ui::Edit* edit, db::Query& q, const QString& campo, QHash<QString, Variant>& entrada, std::function<void()> saida)
{
    edit->OnEnter = [&q, &entrada, campo](QObject*) { entrada[campo] = q.FieldByName(campo).Value(); };
    edit->OnExit = [&q, &entrada, campo, saida = std::move(saida)](QObject*) {
        if (q.State() == db::DataSetState::Edit && q.FieldByName(campo).AsFloat() != entrada.value(campo).AsFloat())
            saida();
    };
}

void LigaBuscas(QWidget* dono, db::Query& q, const std::vector<BuscaCodigo>& buscas)
{
    for (const BuscaCodigo& b : buscas) {
        b.botao->OnClick = [dono, &q, b](QObject*) {
            if (q.State() != db::DataSetState::Edit && q.State() != db::DataSetState::Insert)
                return;
            b.edit->setFocus();
            forms::TF_PesquisaGlobal5 dialogo(dono);
            const Variant escolhido = dialogo.Open(
                {.SQL = b.sql(), .ResultField = b.codigo, .DefaultField = b.padrao, .DefaultOperator = 1, .Style = forms::pgWordSearch});
            if (escolhido.isNull())
                return;
            for (const QString& campo : b.campos)
                q.FieldByName(campo).SetValue(escolhido);
            if (b.edit->OnExit)
                b.edit->OnExit(b.edit);
        };
        ui::SpeedButton* botao = b.botao;
        b.edit->OnKeyDown = [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3)
                botao->Click();
        };
    }
}

QString SqlBuscaUnidade()
{
    return QStringLiteral("SELECT /*PRG# 6975*/ CODIGO_UNIDADE_MEDIDA \"Código\", DESCRICAO \"Unidade de Medida\" "
                          "FROM TORKA_MAT.UNIDADE_MEDIDA");
}

QString SqlBuscaCstIcms()
{
    return QStringLiteral("SELECT /*PRG# 6975*/ CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\" "
                          "FROM TORKA_FIS.SITUACAO_TRIBUTARIA");
}

QString SqlBuscaCstIpi()
{
    return QStringLiteral("SELECT /*PRG# 6975*/ CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\" "
                          "FROM TORKA_FIS.SITUACAO_TRIBUTARIA_IPI");
}

QString SqlBuscaClassificacao()
{
    return QStringLiteral("SELECT /*PRG# 6975*/ CODIGO_CLASSIFICACAO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\" "
                          "FROM TORKA_FIS.CLASSIFICACAO_FISCAL");
}

QString SqlBuscaBaseCredito()
{
    return QStringLiteral("SELECT /*PRG #1757*/ CODIGO_CREDITO \"Código\", DESCRICAO \"Descrição\" "
                          "FROM TORKA_FIS.BASE_CREDITO_PIS_COFINS ORDER BY 1");
}

QString SqlBuscaTipoCredito()
{
    return QStringLiteral("SELECT /*PRG #1757*/ CODIGO_CREDITO \"Código\", DESCRICAO \"Descrição\" "
                          "FROM TORKA_FIS.TIPO_CREDITO_PIS_COFINS ORDER BY 1");
}

QString SqlBuscaCstPisCofins()
{
    return QStringLiteral("SELECT /*PRG #4489*/ CODIGO_SITUACAO_PIS_COFINS \"Código\", SUBSTR(DESCRICAO, 1, 254) \"Descrição\" "
                          "FROM TORKA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY 1");
}

QString SqlBuscaEspecie()
{
    return QStringLiteral("SELECT /*PRG# 6976*/ ID_ESPECIE_GADO \"Código\", DESCRICAO \"Espécie Gado\", SEXO \"Sexo\" "
                          "FROM TORKA_PEC.ESPECIE_GADO");
}

QString SqlBuscaCfop(const QString& ufEmpresa, const QString& ufFornecedor)
{
    // The kind is one of the program's own three codes.
    return QStringLiteral("SELECT /*PRG# 6775*/ NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\" "
                          "FROM TORKA_MAT.NATUREZA_OPERACAO WHERE TIPO_NATUREZA = '%1' ORDER BY NOME")
        .arg(items::TipoNaturezaDosEstados(ufEmpresa, ufFornecedor));
}

} // namespace torka::purchasing::special_items
