// One currency of the currency page: its id, record name, place in the lists and its rate in
// yen per unit.
#pragma once

#include <string>
#include <string_view>

namespace quickref {

class CurrencyRate {
 public:
  CurrencyRate() = default;
  CurrencyRate(int id, std::string_view name, int order, double rate) { Set(id, name, order, rate); }

  void Set(int id, std::string_view name, int order, double rate) {
    id_ = id;
    name_ = name;
    order_ = order;
    rate_ = rate;
  }
  int GetId() const { return id_; }
  void SetId(int id) { id_ = id; }
  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  int GetOrder() const { return order_; }
  void SetOrder(int order) { order_ = order; }
  double GetRate() const { return rate_; }
  void SetRate(double rate) { rate_ = rate; }

 private:
  int id_ = 0;
  std::string name_;
  int order_ = 0;
  double rate_ = 1.0;
};

}  // namespace quickref
