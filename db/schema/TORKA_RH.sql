-- TORKA_RH: the host ERP's staff tables that the library reads.

-- Employees by database user name, with their CT-e invoicing right.
CREATE TABLE torka_rh.funcionario (
  username              VARCHAR2(30) NOT NULL PRIMARY KEY,
  -- 1: may change the sales region of an existing client.
  alterar_regiao_venda  NUMBER(1),
  cte_permitir_faturar  NUMBER(1),
  -- 'V': merged boletos are opened instead of printed.
  modo_emissao_documento_edoc  VARCHAR2(1),
  codigo_funcionario    NUMBER(10),
  nome                  VARCHAR2(100),
  aprovacao_pagamento   NUMBER(1),
  aprovacao_modo        VARCHAR2(1),
  visualizar_titulo_pagar  NUMBER(1),
  alterar_distribuicao     NUMBER(1),
  -- Payables: may change the cost distribution at all; may delete occurrences.
  permite_excluir_distrib_fin  NUMBER(1),
  permite_excluir_ocorrencia   NUMBER(1),
  -- Receivables: 0 sees only the titles the user created; '1' may change a title's main fields.
  visualizar_titulo_receber    NUMBER(1),
  alterar_titulo               VARCHAR2(1),
  -- 1: may delete a title's collection instructions; 1: may approve manual receivable
  -- titles (and so take an approval back).
  permite_excluir_instrucoes   NUMBER(1),
  aprova_titulo_receber        NUMBER(1),
  -- The sender of the notifications the user queues when the process has no default one.
  email                        VARCHAR2(200),
  -- Treasury rights: change bank movements, change transfer movements, change the
  -- day's quotation in a manual transfer.
  alterar_movimento_bancario      NUMBER(1),
  permite_alterar_conta_bancario  NUMBER(1),
  altera_cotacao_transferencia    NUMBER(1),
  -- May copy a modality's bank account or PIX key into the supplier registry.
  atualiza_banco_fornecedor       NUMBER(1),
  -- Receivables: 1 = may cancel settled receipts.
  cancelar_liquidacao             NUMBER(1),
  -- Sales orders: 0 = only the regions assigned to the user.
  visualizar_pedidos  NUMBER(1),
  -- The employee's entity: an agent's (TORKA_FIN.REPRESENTANTE.ID_ENTIDADE) when he is one.
  id_entidade         NUMBER(10),
  -- The worker's kind (PR employee, TR outside worker), situation (D dismissed), dismissal
  -- and birth dates.
  tipo                VARCHAR2(2),
  situacao            VARCHAR2(1),
  data_demissao       DATE,
  data_nascimento     DATE,
  -- Entity registry rights: deactivate, activate an entity; confirm customer
  -- pre-registrations.
  permite_bloquear_entidade     NUMBER(1),
  permite_desbloquear_entidade  NUMBER(1),
  permite_efetivar_pre_cad_entid  NUMBER(1),
  -- The employee's id at Trafegus as driver or helper.
  id_motorista_trafegus  NUMBER(15)
);
