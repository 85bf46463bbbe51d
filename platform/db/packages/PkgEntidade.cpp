// TORKA_VEN.PKG_ENTIDADE: the entity registry's package. EFETIVAR_PRE_CADASTRO_CLIENTE turns
// a pending customer pre-registration into an entity with its client row and client link,
// writes the new entity into the pre-registration and takes it out of the pending state (E,
// with the date and the user); a pre-registration that is missing or not pending is refused.
// It runs in its caller's transaction and commits nothing. PA_CALCULAR_DV_11_A is the modulo-11
// check digit of a RUC (the digits weighted 2 up to the base, 11 unless given, from the
// right; other characters are skipped).
#include "platform/db/packages/DatabasePackages.h"

#include "platform/db/EngineStatement.h"
#include "platform/db/dialect/OracleSession.h"
#include "platform/db/packages/PackageSupport.h"

namespace torka::db::oracle {

void registerPkgEntidade(PackageRegistry& r)
{
    r.define(
        "TORKA_VEN.PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE",
        [](OracleSession& s, std::vector<SqlValue>& args) {
            requireArgs(args, 1, "EFETIVAR_PRE_CADASTRO_CLIENTE");
            const double pre = args[0].isNull() ? 0 : args[0].number();
            EngineStatement le(s.db, "SELECT situacao FROM torka_ven__entidade_pre_cadastro WHERE id_entidade_pre_cadastro = ?1");
            le.bind(1, pre);
            if (!le.step() || le.isNull(0) || le.text(0) != "P")
                throw OracleError(20001, "ORA-20001: Pré cadastro " + args[0].toText() + " não está pendente.");
            EngineStatement seq(s.db, "SELECT ora_nextval('torka_ven__sq_entidade')");
            seq.step();
            const long long id = seq.integer(0);
            EngineStatement ent(
                s.db,
                "INSERT INTO torka_ven__entidade (id_entidade, codigo_entidade, nome, fantasia, endereco, numero, "
                "complemento_endereco, bairro, cidade, cep, uf, id_pais, e_mail, caixa_postal, fone, fax, celular, contato, "
                "tipo_entidade, cpf_cnpj, rg_inscricao, inscricao_municipal, data_nascimento, observacao, aprovacao, "
                "data_cadastro, usuario, regime_especial, simples_nacional, nao_contribuinte_icms, parte_relacionada, "
                "documento_temporario, ignorar_consulta_sefaz, ativa) "
                "SELECT ?1, ?1, razao_social, fantasia, endereco, endereco_numero, endereco_complemento, endereco_bairro, "
                "cidade, cep, uf, id_pais, e_mail, caixa_postal, fone, fax, celular, contato, tipo_entidade, cpf_cnpj, "
                "rg_inscricao, inscricao_municipal, data_nascimento, observacao, 'S', ?3, ?4, 0, 0, 0, 0, 0, 0, 1 "
                "FROM torka_ven__entidade_pre_cadastro WHERE id_entidade_pre_cadastro = ?2");
            ent.bind(1, id);
            ent.bind(2, pre);
            ent.bind(3, s.sysdate());
            ent.bind(4, s.user);
            ent.run();
            EngineStatement cli(
                s.db,
                "INSERT INTO torka_fin__cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, tipo_pessoa, cgc, "
                "inscricao_estadual, endereco, numero, bairro, cidade, cep, uf, caixa_postal, e_mail, fone, fax, "
                "sequencial_regiao_venda, sequencial_tabela_preco, origem, data_cadastro) "
                "SELECT ?1, ?1, razao_social, fantasia, tipo_entidade, cpf_cnpj, rg_inscricao, endereco, endereco_numero, "
                "endereco_bairro, cidade, cep, uf, caixa_postal, e_mail, fone, fax, sequencial_regiao_venda, "
                "sequencial_tabela_preco, 'P', ?3 FROM torka_ven__entidade_pre_cadastro WHERE id_entidade_pre_cadastro = ?2");
            cli.bind(1, id);
            cli.bind(2, pre);
            cli.bind(3, s.sysdate());
            cli.run();
            EngineStatement liga(s.db,
                                 "INSERT INTO torka_ven__relacionamento_entidade (id_relacionamento_entidade, id_entidade, "
                                 "id_tipo_entidade) SELECT ora_nextval('torka_ven__sq_relacionamento_entidade'), ?1, "
                                 "MIN(id_tipo_entidade) FROM torka_ven__tipo_entidade WHERE codigo_tipo_entidade = 1 "
                                 "HAVING MIN(id_tipo_entidade) IS NOT NULL");
            liga.bind(1, id);
            liga.run();
            EngineStatement fim(s.db, "UPDATE torka_ven__entidade_pre_cadastro SET id_entidade = ?1, situacao = 'E', "
                                      "data_efetivacao = ?2, usuario_criacao_efetiva = ?3 WHERE id_entidade_pre_cadastro = ?4");
            fim.bind(1, id);
            fim.bind(2, s.sysdate());
            fim.bind(3, s.user);
            fim.bind(4, pre);
            fim.run();
            return SqlValue::null();
        },
        "turns a pending customer pre-registration into an entity with its client row and link (P_ID_ENTIDADE_PRE_CADASTRO)");
    r.define(
        "TORKA_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A",
        [](OracleSession&, std::vector<SqlValue>& args) {
            if (args.empty() || args[0].isNull())
                return SqlValue::null();
            const long long baseMax = args.size() > 1 && !args[1].isNull() ? static_cast<long long>(args[1].number()) : 11;
            const std::string numero = args[0].toText();
            long long soma = 0;
            long long peso = 2;
            for (auto c = numero.rbegin(); c != numero.rend(); ++c) {
                if (*c < '0' || *c > '9')
                    continue;
                soma += (*c - '0') * peso;
                peso = peso >= baseMax ? 2 : peso + 1;
            }
            const long long resto = soma % 11;
            return SqlValue::of(resto > 1 ? 11 - resto : 0LL);
        },
        "the modulo-11 check digit of a RUC (P_NUMERO, P_BASEMAX 11)");
}

} // namespace torka::db::oracle
