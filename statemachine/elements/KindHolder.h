#pragma once
// KindHolder<Record>: the holder of a kind whose saved values are its record's fields. The holder
// is made of the same fields (the kind declares them once): writing copies them into a new record
// of the kind's class, reading takes them back from a record of that class. A kind whose tile
// shows something derived from its values refreshes it in Taken; a kind that keeps a value in
// another form (a painted grid) converts it in Fill and Take. A kind whose setter refreshes the
// tile hides the field behind an accessor of the same name and reaches it as Fields::name.
#include <memory>
#include <type_traits>

#include "statemachine/elements/DataHolder.h"
#include "statemachine/elements/KindRecord.h"

// Which element number the record carries: the tile's, or 0 (`written` false) for a kind that
// addresses no single module; `reads` says whether reading takes the record's number back.
struct KindIndex {
  bool written = true;
  bool reads = true;
};

namespace kinddetail {
template <class HolderBase, class Fields>
struct WithFields : HolderBase, Fields {};
// The holder's bases: HolderBase (a holder that kinds of one family share) and the fields, unless
// HolderBase is made of them already.
template <class HolderBase, class Fields>
using Bases = std::conditional_t<std::is_base_of_v<Fields, HolderBase>, HolderBase, WithFields<HolderBase, Fields>>;
}  // namespace kinddetail

template <class R, KindIndex Index = KindIndex{}, class HolderBase = DataHolder>
class KindHolder : public kinddetail::Bases<HolderBase, typename R::KindFields> {
  using Base = kinddetail::Bases<HolderBase, typename R::KindFields>;

public:
  using Base::Base;
  using Record = R;
  using Fields = typename R::KindFields;
  static constexpr bool IsAction = std::is_same_v<typename R::BaseRecord, ActionXml>;

  std::unique_ptr<ActionXml> CreateActionXml() const override {
    if constexpr (IsAction) return Write();
    else return DataHolder::CreateActionXml();
  }
  void ReadActionXml(const ActionXml& xml) override {
    if constexpr (IsAction) Read(xml);
    else DataHolder::ReadActionXml(xml);
  }
  std::unique_ptr<TriggerXml> CreateTriggerXml() const override {
    if constexpr (!IsAction) return Write();
    else return DataHolder::CreateTriggerXml();
  }
  void ReadTriggerXml(const TriggerXml& xml) override {
    if constexpr (!IsAction) Read(xml);
    else DataHolder::ReadTriggerXml(xml);
  }

protected:
  // The saved values as the record holds them; Fill and Take convert what is kept otherwise.
  virtual void Fill(Fields& saved) const { saved = static_cast<const Fields&>(*this); }
  virtual void Take(const Fields& saved) { static_cast<Fields&>(*this) = saved; }

private:
  std::unique_ptr<R> Write() const {
    auto record = this->template NewRecord<R>(Index.written ? this->elementNumber() : 0);
    Fill(*record);
    return record;
  }
  template <class Base>
  void Read(const Base& xml) {
    if constexpr (Index.reads) this->ReadIndex(xml);
    if (const auto* r = this->template As<R>(xml)) {
      Take(*r);
      this->Taken();
    }
  }
};
