-- TORKA_RH: who approves whose financial items. A link with APROVACAO_TITULO 1
-- puts the subordinate's items into the superior's approval worklist.
CREATE TABLE torka_rh.funcionario_subordinado (
  codigo_funcionario  NUMBER(10) NOT NULL,
  codigo_subordinado  NUMBER(10) NOT NULL,
  aprovacao_titulo    NUMBER(1),
  -- The link's own key (the worker editor's list).
  sequencial_subordinado  NUMBER(10),
  PRIMARY KEY (codigo_funcionario, codigo_subordinado)
);
